/*
 * Installs callbacks in the static ShooterHooks slots and checks when the shooter calls them and
 * how far their answers change the result. The tests count calls, alter what they are handed, and
 * compare the outcome with what the weapon, projectile, footsteps or display would do alone. One
 * test uses no hook and swaps the ammunition store for a derived one reached through reflection.
 * Hooks are set after the world is built, because its constructor clears them, and its destructor
 * clears them again, so none leaks into the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/shooter/shooter_footsteps.h"
#include "platform/shooter/shooter_hud.h"
#include "platform/shooter/shooter_projectile.h"
#include "platform/shooter/weapon_slot_display.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shooter_fixture.h"

using namespace shooter_testing;

namespace {

// A game's own ammunition manager with an operation of its own, as the ammunition hook point
// is meant to be used: a level-start reload that tops up the store and fills the gun.
class LevelAmmo : public AmmoManager {
    COMPONENT(LevelAmmo)
public:
    int32_t levelStartRounds = 20;
    // Empties the clip before reloading, so the rounds in it are lost and not returned to the
    // store. With 3 in a clip of 12 and 20 added, the reload takes 12 and leaves 8; had the 3
    // stayed, it would take 9 and leave 11.
    void Reload_Gun() {
        if (auto* weapon = FindObjectOfType<ShooterWeapon>()) weapon->roundsInClip = 0;
        AddAmmo("Handgun Ammo", 14, levelStartRounds);
        if (auto* shooter = FindObjectOfType<ShooterManager>()) shooter->ReloadWeapon();
    }
};

REFLECT(LevelAmmo) {
    // Brings in the base fields, such as totalRounds, which the test looks up under the name
    // LevelAmmo.
    AmmoManager::ReflectBase(r);
    r.Field("levelStartRounds", &LevelAmmo::levelStartRounds);
    r.Op("Reload_Gun", &LevelAmmo::Reload_Gun);
}

}  // namespace

TEST(ShooterHooks, AGameDerivedAmmunitionManagerServesTheShooterAndIsReachedByName) {
    ShooterWorld w;
    w.BuildPlayer(/*rounds*/ 3, /*clip*/ 12);
    // Done before the first frame, so the manager ends up with the derived store. The fixture's
    // ammo pointer is not updated; use the local one from here on.
    w.Destroy(w.ammo);  // replaced by the game's own
    auto* ammo = w.player->AddComponent<LevelAmmo>();
    w.RunFrames(1);
    ASSERT_TRUE(Reflection::Call("LevelAmmo", "Reload_Gun", ammo, Value{}).ok);
    EXPECT_EQ(w.weapon->roundsInClip, 12) << "the clip emptied, then filled from the store";
    EXPECT_EQ(ammo->Count("Handgun Ammo", 14), 8);
    EXPECT_EQ(w.manager->ammo.get(), ammo);
    const FieldInfo* total = Reflection::Find("LevelAmmo")->field("totalRounds");
    ASSERT_NE(total, nullptr) << "the package's fields are registered on the game's type";
    EXPECT_EQ(AsInt(total->get(ammo)), 8);
}

TEST(ShooterHooks, TheLoadedRoundReadIsAskedOnEveryReadThatInfiniteAmmoDoesNotAnswer) {
    ShooterWorld w;
    w.BuildPlayer(/*rounds*/ 3, /*clip*/ 3, /*fireRate*/ 50.0f);
    int reads = 0;
    bool setUp = false;
    // A game's one-time clip set-up: the first read fills the clip from elsewhere.
    ShooterHooks::loadedRoundsRead = [&](ShooterWeapon& weapon) {
        ++reads;
        if (!setUp) {
            setUp = true;
            // Turns the 3/3 clip of BuildPlayer into 6/6, so six shots can only come from the
            // hook's set-up.
            weapon.roundsInClip = weapon.clipSize = 6;
        }
        return weapon.roundsInClip;
    };
    w.RunFrames(1);
    EXPECT_EQ(reads, 0) << "nothing read the rounds yet";

    // At 50 shots a second the rate would allow far more than six in one second, so the clip is
    // what ends the firing.
    w.input->firing = true;
    w.RunFor(1.0);
    EXPECT_EQ(w.weapon->shotsFired, 6) << "the hook's clip set-up decided the rounds";
    EXPECT_EQ(w.weapon->clipSize, 6);
    EXPECT_GT(reads, 6);

    const int before = reads;
    EXPECT_EQ(w.weapon->LoadedRounds(), 0);
    EXPECT_EQ(reads, before + 1);

    // roundsInClip is 0 by now and clipSize is 6, so an answer of 6 cannot come from the hook,
    // whose count must also stand still. The trigger is still held, so the frames below keep
    // firing.
    w.weapon->infiniteAmmo = true;
    EXPECT_EQ(w.weapon->LoadedRounds(), 6) << "the weapon's own check answers";
    EXPECT_EQ(reads, before + 1);
    w.RunFrames(5);
    EXPECT_EQ(reads, before + 1);
    EXPECT_GT(w.weapon->shotsFired, 6);
    EXPECT_EQ(w.weapon->roundsInClip, 0) << "infinite ammunition spends nothing";
}

TEST(ShooterHooks, TheProjectileHookSeesEveryProjectileBeforeItHits) {
    ShooterWorld w;
    w.BuildPlayer(10, 10);
    w.weapon->pellets = 3;
    // Half a degree over the distance to the target is about 0.1 m, well inside a box 2 m wide, so
    // all three pellets land.
    w.weapon->spreadDegrees = 0.5f;
    Dummy* target = w.AddTarget("Target", Vec3(0.7f, 1.6f, 10.0f), Vec3(2.0f));
    std::vector<int> seen;
    ShooterHooks::projectileCreated = [&](ShooterProjectile& p) {
        seen.push_back(p.damage);
        EXPECT_FALSE(p.finished);
        // Three pellets at 100 give 300 where the weapon's own 20 would give 60, so the change
        // must come before the hit.
        p.damage = 100;
    };
    w.RunFrames(1);
    w.input->firing = true;
    w.RunFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{20, 20, 20})) << "one per pellet, with the weapon's damage";
    EXPECT_EQ(target->taken, 300);
    EXPECT_EQ(w.weapon->roundsInClip, 9) << "a shot of three pellets is one round";
}

TEST(ShooterHooks, TheSoundPredicateDecidesFootstepShotAndEffectSounds) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "sounds on" : "sounds off");
        ShooterWorld w;
        w.BuildPlayer(10, 10);
        auto* steps = w.player->AddComponent<ShooterFootsteps>();
        steps->stepDistance = 1.0f;
        w.AddTarget("Target", Vec3(0.7f, 1.6f, 8.0f));
        std::vector<ShooterSound> asked;
        ShooterHooks::soundAllowed = [&](ShooterSound s) {
            asked.push_back(s);
            return allowed;
        };
        w.RunFrames(1);
        // At about 4 m/s this covers some 4.2 m: four steps of 1 m and no fifth. The extra 0.05 s
        // keeps rounding from costing the fourth step.
        VirtualJoystick::Hold(Vec2(0, 1));
        w.RunFor(1.05);  // 4 m
        VirtualJoystick::Hold(Vec2(0, 0));
        EXPECT_EQ(steps->steps, 4);
        EXPECT_EQ(steps->soundsPlayed, allowed ? 4 : 0);
        // The predicate is asked for each step even when it refuses, and a refused step still
        // counts as a step.
        EXPECT_EQ(std::count(asked.begin(), asked.end(), ShooterSound::Footstep), 4);

        w.input->firing = true;
        w.RunFrames(1);
        w.input->firing = false;
        EXPECT_EQ(w.weapon->shotsFired, 1) << "the shot goes off either way";
        EXPECT_EQ(std::count(asked.begin(), asked.end(), ShooterSound::Shot), 1);
        EXPECT_EQ(w.weapon->GetComponent<AudioSource>()->isPlaying(), allowed);

        // Cleared so that the comparison below sees just the one question PlayEffect asks.
        asked.clear();
        w.weapon->PlayEffect(ClipSynth::Get("click"));
        EXPECT_EQ(asked, std::vector<ShooterSound>{ShooterSound::ShotEffect});
    }
}

TEST(ShooterHooks, TheSlotIconHudStartAndCameraStartHooksRun) {
    ShooterWorld w;
    w.BuildPlayer(7, 12);
    GameObject* hud = w.CreateObject("Hud");
    auto* slot = hud->AddComponent<WeaponSlotDisplay>();
    slot->icon = w.CreateObject("Icon", hud)->AddComponent<Image>();
    slot->roundsText = w.CreateObject("Rounds", hud)->AddComponent<Text>();
    auto* display = hud->AddComponent<ShooterHud>();

    int hudStarts = 0, cameraStarts = 0;
    ShooterHooks::hudStarted = [&](ShooterHud& h) {
        EXPECT_EQ(&h, display);
        ++hudStarts;
    };
    ShooterHooks::cameraStarted = [&](ThirdPersonCamera& c) {
        ++cameraStarts;
        c.sensitivity = 0.25f;
    };
    // Three frames, so a start hook that ran every frame would count 3 and not 1.
    w.RunFrames(3);
    EXPECT_EQ(hudStarts, 1);
    EXPECT_EQ(cameraStarts, 1);
    EXPECT_EQ(w.camera->sensitivity, 0.25f);
    EXPECT_EQ(slot->icon->sprite, "icon_pistol") << "no override: the item's own icon";
    EXPECT_EQ(slot->icon->color.a, 0.5f);
    EXPECT_EQ(slot->roundsText->text, "7/12");

    // Set after the display has already drawn, so the new icon shows that the hook is asked again
    // later. Returning nullopt keeps the item's own icon.
    ShooterHooks::slotIcon = [](const InventoryItem& item) -> std::optional<std::string> {
        return item.name == "Pistol" ? std::optional<std::string>("skin_5") : std::nullopt;
    };
    w.weapon->roundsInClip = 3;
    w.RunFrames(1);
    EXPECT_EQ(slot->icon->sprite, "skin_5");
    EXPECT_EQ(slot->icon->color.a, 1.0f) << "an override is drawn at full opacity";
    EXPECT_EQ(slot->roundsText->text, "3/12");

    w.inventory->UnequipArea(0);
    w.RunFrames(1);
    EXPECT_FALSE(slot->icon->enabled()) << "an empty slot shows nothing";
    EXPECT_EQ(slot->roundsText->text, "");
}
