/*
 * Checks the chain from trigger to hurt target, and the rounds that feed it. A fire button or the
 * input's firing flag asks for shots, the weapon fires along the camera's centre ray at its own
 * rate, and Dummy targets add up the damage. Other tests cover how the manager refills the clip
 * from the ammunition store and how the inventory decides which gun is active. One frame runs
 * before a shot is measured, and single shots come from holding the trigger for exactly one frame.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/shooter/shooter_projectile.h"
#include "shooter_fixture.h"

using namespace shooter_testing;

namespace {

// The camera's centre ray runs along +z at x 0.7, height 1.6 (see BuildPlayer).
const Vec3 kOnAim(0.7f, 1.6f, 0.0f);

// The distance counts from the player, not from the camera 4 m behind it, so a negative z down to
// -4 lies between the two.
Vec3 OnAim(float z) { return kOnAim + Vec3(0, 0, z); }

// A fire button held for `frames` frames of 0.02 s, then let go.
void HoldFire(ShooterWorld& w, ShooterFireButton* button, int frames) {
    button->Press();
    w.RunFrames(frames);
    button->Release();
}

}  // namespace

TEST(ShooterWeapon, FiresAtItsRateWhileTheButtonIsHeldAndStopsWhenEmpty) {
    ShooterWorld w;
    // A clip of 30 holding 7 rounds, so the rounds and not the clip size decide when it runs dry.
    w.BuildPlayer(/*rounds*/ 7, /*clip*/ 30, /*fireRate*/ 5.0f);
    auto* button = w.CreateObject("FireButton")->AddComponent<ShooterFireButton>();
    w.RunFrames(1);
    EXPECT_EQ(w.weapon->shotsFired, 0) << "nothing fires until the button is held";

    HoldFire(w, button, 50);
    EXPECT_EQ(w.weapon->shotsFired, 5) << "5 shots a second";
    EXPECT_EQ(w.weapon->roundsInClip, 2);
    EXPECT_FALSE(w.input->firing);
    EXPECT_FALSE(w.input->shotInput.inUse);

    w.RunFor(1.0);
    EXPECT_EQ(w.weapon->shotsFired, 5) << "released: no more shots";

    // Three seconds would allow 15 shots, but 2 rounds are left, so the total ends at 5 + 2 = 7.
    HoldFire(w, button, 150);
    EXPECT_EQ(w.weapon->shotsFired, 7) << "the clip ran dry";
    EXPECT_EQ(w.weapon->roundsInClip, 0);
    EXPECT_FALSE(w.manager->isReloading()) << "no rounds in the store to reload from";
}

TEST(ShooterWeapon, AHiddenFireButtonLetsGoAndADeadPlayerCannotShoot) {
    ShooterWorld w;
    w.BuildPlayer(100, 100, 10.0f);
    auto* button = w.CreateObject("FireButton")->AddComponent<ShooterFireButton>();
    w.RunFrames(1);
    button->Press();
    w.RunFrames(5);
    // Noted and not fixed at a number, because only its standing still afterwards matters.
    int fired = w.weapon->shotsFired;
    ASSERT_GT(fired, 0);
    // Release is never called here, so hiding the button must itself let go of the trigger.
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(w.input->WantsToFire());
    w.RunFrames(20);
    EXPECT_EQ(w.weapon->shotsFired, fired);

    // Sets the flag directly, past the hidden button, so the player's death is the one thing left
    // to stop the shots.
    w.input->firing = true;
    w.controller->ReceiveDamage(DamageInfo{500});
    w.RunFrames(20);
    EXPECT_EQ(w.weapon->shotsFired, fired);
}

TEST(ShooterWeapon, AHitscanShotHurtsWhatLiesUnderTheScreenCentreAndWallsStopIt) {
    struct Case {
        const char* what;
        bool wallInFront;  // between the player and the target
        bool wallBehind;   // between the camera and the player
        bool offAim;       // the target stands beside the aim
        int expectedTaken;
        float targetAt = 12.0f;  // along the aim ray from the player; below 0: camera side
    };
    const Case cases[] = {
        {"clear shot", false, false, false, 20},
        {"a wall in the way", true, false, false, 0},
        {"a wall behind the character does not take the shot", false, true, false, 20},
        {"nothing under the centre", false, false, true, 0},
        // The camera pulls in front of anything between it and the character; with that off, the
        // shot still starts at the camera.
        {"a monster between the camera and the character is still hit", false, false, false, 20, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShooterWorld w;
        w.BuildPlayer(10, 10);
        // Off aim means 3 m to the side; the box is 1 m wide, so the ray passes it clearly.
        Dummy* target = w.AddTarget("Target", c.offAim ? OnAim(c.targetAt) + Vec3(3, 0, 0) : OnAim(c.targetAt));
        if (c.wallInFront) w.AddWall("Wall", OnAim(6));
        if (c.wallBehind) w.AddWall("WallBehind", OnAim(-2));
        if (c.targetAt < 0.0f) w.camera->collisionMask = 0;
        w.RunFrames(1);
        w.input->firing = true;
        w.RunFrames(1);
        w.input->firing = false;
        // Without this, the cases that expect 0 damage would pass even if no shot had gone off.
        ASSERT_EQ(w.weapon->shotsFired, 1);
        EXPECT_EQ(target->taken, c.expectedTaken);
        if (c.expectedTaken > 0) {
            EXPECT_EQ(target->lastAttacker, w.player);
        }
    }
}

TEST(ShooterWeapon, ShotsNeverHitTheShooterItself) {
    ShooterWorld w;
    w.BuildPlayer(10, 10);
    // Placed on the player itself, so any hit on its own colliders would be counted.
    auto* self = w.player->AddComponent<Dummy>();
    // Moves the centre ray from x = 0.7 to x = 0, straight through the player and the shield.
    w.camera->shoulderOffset = 0.0f;
    // A part of the player standing out in front, on the centre ray beyond the character.
    GameObject* shield = w.CreateObject("Shield", w.player);
    shield->transform.localPosition = Vec3(0, 1.6f, 1.0f);
    shield->AddComponent<BoxCollider>()->size = Vec3(0.5f);
    // Behind the shield on the same ray, which shows that the shot passes on through the player's
    // parts and does not merely vanish.
    Dummy* target = w.AddTarget("Target", Vec3(0, 1.6f, 12));
    w.RunFrames(1);
    w.input->firing = true;
    w.RunFrames(1);
    EXPECT_EQ(self->hits, 0);
    EXPECT_EQ(target->taken, 20);
}

TEST(ShooterWeapon, AFlyingProjectileExplodesAndHurtsEachReceiverOnce) {
    ShooterWorld w;
    w.BuildPlayer(5, 5);
    w.weapon->damage = 70;
    // The factory sets speed and blast radius but no damage, so the 70 seen below comes from the
    // weapon. It captures the world by reference and must not be called after the world is gone.
    w.weapon->projectileTemplate = Template{"Rocket", [&w] {
                                                GameObject* o = w.CreateObject("Rocket");
                                                auto* p = o->AddComponent<ShooterProjectile>();
                                                p->speed = 20.0f;
                                                p->explosionRadius = 3.0f;
                                                return o;
                                            }};
    Dummy* hitOne = w.AddTarget("Hit", OnAim(15));
    GameObject* limb = w.CreateObject("Limb", hitOne->gameObject());  // a second collider of the same monster
    // Sits at the parent's own position, so both colliders lie in the blast. Counting per collider
    // would give 140 damage and 2 hits.
    limb->AddComponent<BoxCollider>()->size = Vec3(0.5f);
    Dummy* nearby = w.AddTarget("Nearby", OnAim(15) + Vec3(2, 0, 0));
    // 8 m from the impact against a blast radius of 3 m, while Nearby is 2 m from it.
    Dummy* faraway = w.AddTarget("Far", OnAim(15) + Vec3(8, 0, 0));
    w.RunFrames(1);
    w.input->firing = true;
    w.RunFrames(1);
    w.input->firing = false;
    auto rockets = w.FindObjectsOfType<ShooterProjectile>();
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(hitOne->taken, 0) << "still on its way";
    // At 20 m/s the 15 m from the player take 0.75 s, so 1.5 s leaves time for the flight and the
    // explosion.
    w.RunFor(1.5);
    EXPECT_EQ(hitOne->taken, 70);
    EXPECT_EQ(hitOne->hits, 1);
    EXPECT_EQ(nearby->taken, 70);
    EXPECT_EQ(faraway->taken, 0);
    EXPECT_TRUE(w.FindObjectsOfType<ShooterProjectile>().empty()) << "the rocket is gone";
}

TEST(ShooterManager, ReloadMovesRoundsFromTheStoreUpToTheClip) {
    struct Case {
        const char* what;
        int32_t inClip, clip, stored;
        const char* storedName;
        int32_t expectClip, expectStore;
    };
    // In the first case 12 - 5 = 7 rounds move and 30 - 7 = 23 stay. In the second just 3 are
    // there, so the clip ends at 8. The last case stores the right id under another name, which
    // shows that both must match.
    const Case cases[] = {
        {"plenty stored", 5, 12, 30, "Handgun Ammo", 12, 23},
        {"not enough stored", 5, 12, 3, "Handgun Ammo", 8, 0},
        {"full clip", 12, 12, 30, "Handgun Ammo", 12, 30},
        {"other ammunition only", 0, 12, 30, "RAmmo", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShooterWorld w;
        w.BuildPlayer(c.inClip, c.clip);
        w.ammo->AddAmmo(c.storedName, 14, c.stored);
        w.RunFrames(1);
        w.manager->ReloadWeapon();
        // No frame runs in between, so ReloadWeapon must move the rounds at once, unlike the timed
        // refill tested below.
        EXPECT_EQ(w.weapon->roundsInClip, c.expectClip);
        EXPECT_EQ(w.ammo->Count("Handgun Ammo", 14), c.expectStore);
    }
}

TEST(ShooterManager, AnEmptyClipRefillsByItselfAfterTheReloadTime) {
    ShooterWorld w;
    // The clip starts empty, so the reload is already under way after the first frame.
    w.BuildPlayer(0, 10);
    w.weapon->reloadTime = 1.0f;
    w.ammo->AddAmmo("Handgun Ammo", 14, 25);
    w.RunFrames(1);
    EXPECT_TRUE(w.manager->isReloading());
    // Stops short of the 1 s reload time; the 0.2 s that follow carry it past, to about 1.1 s.
    w.RunFor(0.9);
    EXPECT_EQ(w.weapon->roundsInClip, 0);
    w.RunFor(0.2);
    EXPECT_EQ(w.weapon->roundsInClip, 10);
    EXPECT_EQ(w.ammo->Count("Handgun Ammo", 14), 15);

    // The store still holds 15 rounds, so an empty clip after 2 s is down to the switch and not to
    // a lack of rounds.
    w.manager->autoReload = false;
    w.weapon->roundsInClip = 0;
    w.RunFor(2.0);
    EXPECT_EQ(w.weapon->roundsInClip, 0);
}

TEST(AmmoManager, KeepsRoundsPerNameAndIdAndRefusesNegativeAmounts) {
    ShooterWorld w;
    auto* store = w.CreateObject("Store")->AddComponent<AmmoManager>();
    EXPECT_TRUE(store->AddAmmo("RAmmo", 1, 30));
    EXPECT_TRUE(store->AddAmmo("RAmmo", 1, 10));
    EXPECT_TRUE(store->AddAmmo("RAmmo", 2, 5));
    EXPECT_FALSE(store->AddAmmo("RAmmo", 1, -50));
    EXPECT_EQ(store->Count("RAmmo", 1), 40);
    EXPECT_EQ(store->Count("RAmmo", 2), 5);
    EXPECT_EQ(store->Count("Sniper Ammo", 19), 0);
    // Returns the rounds really taken: 100 are asked for, 40 were there.
    EXPECT_EQ(store->Take("RAmmo", 1, 100), 40);
    EXPECT_EQ(store->Count("RAmmo", 1), 0);
    // The store already holds 5 under this id, so a plain 32-bit sum would overflow.
    EXPECT_TRUE(store->AddAmmo("RAmmo", 2, 2147483647));
    EXPECT_EQ(store->Count("RAmmo", 2), 2147483647) << "stops at the largest count";
}

TEST(ShooterInventory, EquippingShowsThatGunInTheHandAndMakesItTheActiveWeapon) {
    ShooterWorld w;
    w.BuildPlayer();
    GameObject* rifle = w.CreateObject("RifleGun");
    auto* rifleWeapon = rifle->AddComponent<ShooterWeapon>();
    // Added after BuildPlayer has equipped the pistol, so the rifle starts as a gun that is owned
    // but not in hand.
    w.inventory->items.push_back({"Rifle", "icon_rifle", Color{}, rifle});
    w.RunFrames(1);
    EXPECT_FALSE(rifle->activeSelf()) << "a gun not in hand is put away";
    EXPECT_EQ(w.manager->CurrentWeapon(), w.weapon);

    // Without the animation the change is complete when the call returns; the checks below run no
    // frame first.
    EXPECT_TRUE(w.inventory->EquipItemToSlot("Rifle", 0, false));
    EXPECT_TRUE(rifle->activeInHierarchy());
    EXPECT_EQ(rifle->parent(), w.inventory->hand.get());
    EXPECT_FALSE(w.weapon->gameObject()->activeSelf());
    EXPECT_EQ(w.manager->CurrentWeapon(), rifleWeapon);
    EXPECT_EQ(w.FindObjectOfType<ShooterWeapon>(), rifleWeapon) << "the only weapon active in the scene";

    EXPECT_FALSE(w.inventory->EquipItemToSlot("Bazooka"));
    // The pistol is a known item, so the slot number is what gets refused here, as the name was in
    // the line above.
    EXPECT_FALSE(w.inventory->EquipItemToSlot("Pistol", 3));
    EXPECT_EQ(w.manager->CurrentWeapon(), rifleWeapon) << "a refused equip changes nothing";
    EXPECT_TRUE(w.log.Contains("no item named 'Bazooka'"));

    // With the equip animation the gun shows at once but fires only after its equip time.
    rifleWeapon->equipTime = 0.5f;
    rifleWeapon->roundsInClip = 10;
    EXPECT_TRUE(w.inventory->EquipItemToSlot("Rifle", 0, true));
    w.input->firing = true;
    w.RunFor(0.4);
    EXPECT_EQ(rifleWeapon->shotsFired, 0);
    // Brings the total to 0.6 s, which leaves about 0.1 s after the equip time, enough for one
    // shot.
    w.RunFor(0.2);
    EXPECT_EQ(rifleWeapon->shotsFired, 1);
}
