// The player's guns: the weapon the profile selects, the level-start rounds, the one-time clip
// from the bought bullets, the rewarded top-up, auto-fire's aim and head shots, loot boxes,
// and the game's other changes inside the shooter package.
#include "combat_fixture.h"
#include "level/auto_fire.h"
#include "level/level_ammo_manager.h"
#include "level/player_trigger_handler.h"
#include "level/shooter_changes.h"
#include "level/varden_weapon_manager.h"
#include "level_ui/ui_manager.h"
#include "platform/core/camera.h"
#include "platform/core/reflection.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/shooter/aim_targets.h"
#include "platform/shooter/shooter_fire_button.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/shooter_input.h"
#include "platform/shooter/shooter_inventory.h"
#include "platform/shooter/shooter_projectile.h"
#include "platform/shooter/shooter_weapon.h"
#include "platform/shooter/third_person_camera.h"
#include "platform/ui/text.h"
#include "profile/constant.h"
#include "profile/game_catalogue.h"
#include "scenes/level_templates.h"

namespace combat_testing {
namespace {

using engine::PlayerPrefs;

// Each helper looks its component up afresh on the player, so MakePlayerLevel has to run first;
// there is no null check on the player or its inventory.
class WeaponsTest : public CombatTest {
protected:
    engine::ShooterInventory* Inventory() const { return player->GetComponent<engine::ShooterInventory>(); }
    LevelAmmoManager* Ammo() const { return player->GetComponent<LevelAmmoManager>(); }
    // EquippedItem gives null while nothing is in hand, which is a normal state early in a level,
    // so it is checked before its name is read.
    std::string InHand() const {
        const engine::InventoryItem* item = Inventory()->EquippedItem();
        return item ? item->name : "";
    }
    // Needs a weapon in hand. The tests that use it first run 0.6 s of game time, past the
    // half-second equip.
    engine::ShooterWeapon* Gun() const { return Inventory()->EquippedWeapon(); }
};

TEST_F(WeaponsTest, TheSelectedGunIsEquippedHalfASecondAfterTheLevelStarts) {
    PlayerPrefs::SetInt("selectedWeapon", 3);
    MakePlayerLevel();
    // The two runs bracket the half-second delay: 0.45 s is still before it, and 0.45 + 0.1 = 0.55
    // s is just past it.
    RunGameTime(0.45);
    EXPECT_EQ(InHand(), "");
    RunGameTime(0.1);
    EXPECT_EQ(InHand(), "Sniper");
    EXPECT_EQ(player->GetComponent<VardenWeaponManager>()->selectedWeapon, 3);
}

struct EquipCase {
    int selected;
    const char* item;
};
// The value parameter adds the table below to the same player set-up, so each row runs as a test
// of its own on a freshly built level.
class EquipTest : public WeaponsTest, public ::testing::WithParamInterface<EquipCase> {};

TEST_P(EquipTest, EachIndexEquipsItsGunAndSkinsTheirBaseGun) {
    MakePlayerLevel();
    // The setting is written after the level is built and no frame is run, so Add has to read the
    // index when it is called and equip within that call, without the level-start delay.
    PlayerPrefs::SetInt("selectedWeapon", GetParam().selected);
    player->GetComponent<VardenWeaponManager>()->Add();
    EXPECT_EQ(InHand(), GetParam().item);
}

// Indices 5 to 9 repeat the order of 0 to 4, so a skin equips the gun five places lower: 7 gives 7
// - 5 = 2, the ShotGun. Indices off either end fall back to the Pistol. The upper end is taken
// from the catalogue, so that row stays just past the last gun if the catalogue grows.
INSTANTIATE_TEST_SUITE_P(Indices, EquipTest,
                         ::testing::Values(EquipCase{0, "Pistol"}, EquipCase{1, "Rifle"}, EquipCase{2, "ShotGun"},
                                           EquipCase{3, "Sniper"}, EquipCase{4, "RPG"}, EquipCase{5, "Pistol"},
                                           EquipCase{6, "Rifle"}, EquipCase{7, "ShotGun"}, EquipCase{8, "Sniper"},
                                           EquipCase{9, "RPG"}, EquipCase{catalogue::GunCount(), "Pistol"},
                                           EquipCase{-1, "Pistol"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and they must be unique, so a minus sign cannot appear and
                             // the negative index gets a word instead.
                             const int n = info.param.selected;
                             if (n == catalogue::GunCount()) return std::string("PastTheLastGun");
                             return n < 0 ? std::string("Negative") : "Index" + std::to_string(n);
                         });

TEST_F(WeaponsTest, AShotgunSkinStartsWithTwentyShellsAndTheVideoAddsForty) {
    // Index 7 is the skin of gun 2. The different numbers keep the sources apart: 20 level-start
    // shells in the store, 10 bought shells in the clip.
    PlayerPrefs::SetInt("selectedWeapon", 7);
    PlayerPrefs::SetInt("ExtraAmmoShotgun", 10);
    MakePlayerLevel();
    w.RunFrames(1);  // the game manager zeroes the shared rounds; the level controller reloads
    EXPECT_EQ(Ammo()->Count("Shotgun Ammo", 2), 20);
    RunGameTime(0.6);
    ASSERT_EQ(InHand(), "ShotGun");
    EXPECT_EQ(Gun()->LoadedRounds(), 10) << "the clip holds the bought shells";
    EXPECT_EQ(Gun()->clipSize, 10);

    // The top-up treats store and clip differently. The store grows, 20 + 40 = 60, while the clip
    // and its size are replaced by 40 rather than raised from 10 to 50.
    Ammo()->ADDExtraAmmo();
    EXPECT_EQ(Ammo()->Count("Shotgun Ammo", 2), 60);
    EXPECT_EQ(Constant::Ammo, 40);
    EXPECT_EQ(Gun()->roundsInClip, 40);
    EXPECT_EQ(Gun()->clipSize, 40);
    EXPECT_EQ(PlayerPrefs::GetInt("AmmoShotgun"), 0) << "the shotgun's top-up is fixed";
}

TEST_F(WeaponsTest, TheSniperTopUpDoublesItsStoredRoundsAndFillsTheClipWithThem) {
    PlayerPrefs::SetInt("selectedWeapon", 3);
    PlayerPrefs::SetInt("AmmoSniper", 5);
    PlayerPrefs::SetInt("ExtraAmmoSniper", 5);
    MakePlayerLevel();
    RunGameTime(0.6);
    ASSERT_EQ(InHand(), "Sniper");
    EXPECT_EQ(Ammo()->Count("Sniper Ammo", 19), 5);
    // The stored rounds double first, 5 + 5 = 10, and that new total is what goes on top of the
    // level's count: 5 + 10 = 15, not 5 + 5. The clip and the shared round count take the same 10.
    Ammo()->ADDExtraAmmo();
    EXPECT_EQ(PlayerPrefs::GetInt("AmmoSniper"), 10);
    EXPECT_EQ(Ammo()->Count("Sniper Ammo", 19), 15);
    EXPECT_EQ(Gun()->roundsInClip, 10);
    EXPECT_EQ(Gun()->clipSize, 10);
    EXPECT_EQ(Constant::Ammo, 10);
}

TEST_F(WeaponsTest, RepeatedTopUpsStopAtTheLargestCount) {
    PlayerPrefs::SetInt("selectedWeapon", 1);
    // Doubling this gives 3,000,000,000, more than the 2,147,483,647 an int32_t can hold. Plain
    // signed addition would overflow, which C++ leaves undefined, so the sum has to stop at the
    // maximum, both in the stored value and in the clip size.
    PlayerPrefs::SetInt("AmmoRifle", 1500000000);
    MakePlayerLevel();
    RunGameTime(0.6);
    Ammo()->ADDExtraAmmo();
    EXPECT_EQ(PlayerPrefs::GetInt("AmmoRifle"), INT32_MAX);
    EXPECT_EQ(Gun()->clipSize, INT32_MAX);
}

TEST_F(WeaponsTest, TheClipIsSetFromTheBoughtBulletsOnceAndThenFollowsTheShots) {
    PlayerPrefs::SetInt("selectedWeapon", 1);
    PlayerPrefs::SetInt("ExtraAmmoRifle", 45);
    PlayerPrefs::SetInt("AmmoRifle", 45);
    MakePlayerLevel();
    w.RunFrames(1);
    // The flag is false until the gun has been set up, and it is shared state, not part of the
    // weapon. After the equip it reads true, and that is what keeps the bought 45 from being put
    // into the clip again.
    EXPECT_FALSE(Constant::oneTimeAmmoUpdate);
    EXPECT_EQ(Ammo()->Count("RAmmo", 1), 45) << "the level-start rounds wait in the store";
    RunGameTime(0.6);
    ASSERT_EQ(InHand(), "Rifle");
    EXPECT_TRUE(Constant::oneTimeAmmoUpdate);
    EXPECT_EQ(Gun()->LoadedRounds(), 45);
    EXPECT_EQ(Gun()->clipSize, 45);

    // No frame runs between this write and the check of Constant::Ammo, so the LoadedRounds call
    // in between is what brings the shared count to 3. Keep the two checks in this order.
    Gun()->roundsInClip = 3;
    EXPECT_EQ(Gun()->LoadedRounds(), 3) << "no second set-up in this level";
    EXPECT_EQ(Constant::Ammo, 3);

    // Run dry: the shared rounds read 0 and the level controller reloads the level-start rounds.
    Gun()->roundsInClip = 0;
    w.RunFrames(3);
    EXPECT_EQ(Gun()->LoadedRounds(), 45);
    EXPECT_EQ(Ammo()->Count("RAmmo", 1), 45);
}

TEST_F(WeaponsTest, AnIndexOutsideTheGunsEquipsThePistolAndAddsNoRounds) {
    // Index 12 lies past the last gun. The Pistol is in hand only as a fallback; the top-up goes
    // by the stored index, so the 30 pistol rounds are neither doubled nor loaded.
    PlayerPrefs::SetInt("selectedWeapon", 12);
    PlayerPrefs::SetInt("AmmoPistol", 30);
    MakePlayerLevel();
    RunGameTime(0.6);
    EXPECT_EQ(InHand(), "Pistol");
    Ammo()->ADDExtraAmmo();
    EXPECT_EQ(Ammo()->totalRounds(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("AmmoPistol"), 30);
}

TEST_F(WeaponsTest, WithoutTheAdManagerTheVideoButtonsDoNothing) {
    PlayerPrefs::SetInt("selectedWeapon", 0);
    PlayerPrefs::SetInt("AmmoPistol", 8);
    PlayerPrefs::SetInt("ExtraAmmoPistol", 12);
    MakePlayerLevel();
    RunGameTime(0.6);
    // The total is compared with its own earlier value because the point is that nothing changes,
    // whatever the level started with. The two frames after the presses give a late payout time to
    // show.
    const int32_t before = Ammo()->totalRounds();
    Ammo()->onPress_GetBullets();
    player->GetComponent<PlayerTriggerHandler>()->OnPress_ChangeGun();
    w.RunFrames(2);
    EXPECT_EQ(Ammo()->totalRounds(), before);
    EXPECT_EQ(PlayerPrefs::GetInt("AmmoPistol"), 8);
    EXPECT_EQ(InHand(), "Pistol");
}

// ---------------------------------------------------------------- loot boxes

TEST_F(WeaponsTest, StandingAtARocketBoxAndWatchingTheVideoEquipsTheRpgAtOnce) {
    PlayerPrefs::SetInt("selectedWeapon", 0);
    // Switched on beforehand so that the later check for false proves that taking a loot gun ends
    // the use of a skin.
    Constant::GunSkinActive = true;
    MakePlayerLevel();
    GameObject* box = w.Instantiate(scenes::LootBoxTemplate(4), {0, 0, 0.5f}, engine::Quat(1, 0, 0, 0));
    // This wait does two jobs: the player's contact with the lid is noticed, and the half-second
    // equip puts the Pistol in hand. Without the second, the later switch to the RPG would not
    // show a change of gun.
    RunGameTime(0.6);
    auto* loot = player->GetComponent<PlayerTriggerHandler>();
    ASSERT_TRUE(loot->RewardBtn);
    EXPECT_TRUE(loot->RewardBtn->activeSelf()) << "the reward button shows at the lid";
    EXPECT_EQ(loot->ColliderObject.get(), box);
    EXPECT_EQ(Constant::LootBoxGunNumber, 4);
    ASSERT_EQ(InHand(), "Pistol");

    // Called directly in place of an ad. No frame runs before the checks, so the stored index, the
    // gun in hand, the box and the button must all change inside this one call.
    loot->ChangeGun();  // the video's payout
    EXPECT_EQ(PlayerPrefs::GetInt("selectedWeapon"), 4);
    EXPECT_EQ(InHand(), "RPG");
    EXPECT_FALSE(Constant::GunSkinActive);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(loot->RewardBtn->activeSelf());
}

TEST_F(WeaponsTest, EachBoxOffersItsGunAndLeavingTheLidHidesTheButton) {
    MakePlayerLevel();
    auto* loot = player->GetComponent<PlayerTriggerHandler>();
    for (int gun : {2, 3, 4}) {
        GameObject* box = w.Instantiate(scenes::LootBoxTemplate(gun), {0, 0, 0}, engine::Quat(1, 0, 0, 0));
        w.RunFrames(3);
        EXPECT_EQ(Constant::LootBoxGunNumber, gun);
        EXPECT_TRUE(loot->RewardBtn->activeSelf());
        // Walking off ends the contact while the box still exists, so the button must hide because
        // the player left. The box is destroyed before the player returns to the origin, so the
        // next pass begins with the button hidden and no old box to set the gun number.
        player->transform.SetPosition({12, 0, 12});
        w.RunFrames(3);
        EXPECT_FALSE(loot->RewardBtn->activeSelf());
        engine::Destroy(box);
        player->transform.SetPosition({0, 0, 0});
        w.RunFrames(1);
    }
}

TEST_F(WeaponsTest, WithoutAWeaponManagerTheLootGunWaitsForTheNextLevel) {
    MakePlayerLevel();
    RunGameTime(0.6);
    // The weapon manager does the equipping, so with it gone the payout can still store index 3
    // but the Pistol stays in hand. The 0.6 s before this are needed to get the Pistol equipped at
    // all.
    engine::Destroy(player->GetComponent<VardenWeaponManager>());
    w.RunFrames(1);
    Constant::LootBoxGunNumber = 3;
    player->GetComponent<PlayerTriggerHandler>()->ChangeGun();
    EXPECT_EQ(PlayerPrefs::GetInt("selectedWeapon"), 3);
    EXPECT_EQ(InHand(), "Pistol");
}

TEST_F(WeaponsTest, ALootGunNumberThatNamesNoGunChangesNothing) {
    MakePlayerLevel();
    RunGameTime(0.6);
    // The 1 is a marker for detecting a write. Both a number above the guns and a negative one
    // must be rejected before the setting is stored, since the next level would equip from it.
    PlayerPrefs::SetInt("selectedWeapon", 1);
    for (int stray : {42, -1}) {
        Constant::LootBoxGunNumber = stray;
        player->GetComponent<PlayerTriggerHandler>()->ChangeGun();
        EXPECT_EQ(PlayerPrefs::GetInt("selectedWeapon"), 1) << stray;
    }
}

// ---------------------------------------------------------------- auto-fire

// A camera at the height of `aimHeight` looking along +z, the auto-fire component at the origin
// facing `facing`, and a monster standing still 8 m ahead.
class AutoFireTest : public CombatTest {
protected:
    // Runs no frame, so a test can still add panels, move the monster or swap the auto-fire
    // component before anything acts. The eye is never rotated, so aimHeight alone decides what
    // the level line of sight meets: the head at kHeadHeight or the body at kBodyHeight.
    void Build(float aimHeight, Vec3 facing, int monsterHealth) {
        engine::World::BuildScope scope(w);
        manager = w.CreateObject("GameManager")->AddComponent<GameManager>();
        GameObject* eye = w.CreateObject("Eye");
        eye->tag = "MainCamera";
        eye->transform.localPosition = {0.0f, aimHeight, 0.0f};
        eye->AddComponent<engine::Camera>();
        GameObject* hands = w.CreateObject("Hands");
        input = hands->AddComponent<engine::ShooterInput>();
        button = hands->AddComponent<engine::ShooterFireButton>();
        button->input = input;
        GameObject* holder = w.CreateObject("AutoFire");
        holder->transform.SetRotation(engine::LookRotation(facing));
        aim = holder->AddComponent<AutoFire>();
        aim->shooterScript = input;
        aim->btn = button;
        monster = w.Instantiate(scenes::EnemyTemplate(0), {0, 0, 8}, engine::Quat(1, 0, 0, 0));
        agent = AgentOf(monster);
        // Set before the first frame so that the agent starts from it: a test with 250 reads 150
        // after one head shot.
        agent->startingHealth = monsterHealth;
        // A dead monster stays upright, so its head is still in the line of sight; the tests that
        // go on looking after the kill depend on this.
        agent->fallOverOnDeath = false;
    }
    // Stops the monster's own behaviour but not its ability to be hurt: health still falls from
    // 150 to 50 after this. Call it after a first frame, so that the agent has started and has its
    // health.
    void Freeze() { agent->SetEnabled(false); }

    // Borrowed pointers, null until Build fills them; the objects belong to the world. A test that
    // replaces the auto-fire component must also repoint aim.
    engine::ShooterInput* input = nullptr;
    engine::ShooterFireButton* button = nullptr;
    AutoFire* aim = nullptr;
    GameObject* monster = nullptr;
    LevelEnemyAgent* agent = nullptr;
};

// The head height also serves to place a monster under a chosen head position in RealSightTest, so
// it has to match the height of the monster's head above its root.
constexpr float kHeadHeight = 1.72f;
constexpr float kBodyHeight = 1.0f;

TEST_F(AutoFireTest, AHeadInTheMiddleTakesAHundredEachFrameAndItsKillCountsOnce) {
    // With 250 health the frames run 250, 150, 50, dead. The last hit leaves health at 1 rather
    // than -50, and headshots counts kills, not hits, so it stays 0 through the first two.
    Build(kHeadHeight, {0, 0, 1}, 250);
    w.RunFrames(1);
    Freeze();
    EXPECT_EQ(agent->health, 150);
    w.RunFrames(1);
    EXPECT_EQ(agent->health, 50);
    EXPECT_EQ(manager->headshots, 0);
    w.RunFrames(1);
    EXPECT_TRUE(agent->isDead);
    EXPECT_EQ(agent->health, 1);
    EXPECT_EQ(manager->headshots, 1);
    EXPECT_FALSE(button->isPressed) << "a head-shot frame ends with the button let go";
    w.RunFrames(20);
    EXPECT_EQ(manager->headshots, 1);
    EXPECT_EQ(agent->health, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Kills"), 1);
}

TEST_F(AutoFireTest, AHeadShotKillShowsTheHeadShotAnnouncement) {
    // Exactly one head shot's worth of health, so the first frame already kills and the
    // announcement can be checked after it.
    Build(kHeadHeight, {0, 0, 1}, 100);
    UI_Manager* ui = MakePanels();
    w.RunFrames(1);
    EXPECT_EQ(manager->headshots, 1);
    EXPECT_EQ(ui->DieStateText->text, "HEADSHOT");
}

TEST_F(AutoFireTest, AimingAtABodyHoldsTheButtonAndAnythingElseLetsGo) {
    Build(kBodyHeight, {0, 0, 1}, 100);
    w.RunFrames(1);
    Freeze();
    EXPECT_TRUE(button->isPressed);
    EXPECT_TRUE(input->firing);
    EXPECT_TRUE(input->shotInput.inUse);
    EXPECT_TRUE(aim->disableFiring);
    EXPECT_EQ(agent->health, 100) << "the shooter fires; auto-fire itself hurts only heads";

    // Empty space: the button stays as it is.
    monster->transform.SetPosition({30, 0, 8});
    w.RunFrames(2);
    EXPECT_TRUE(button->isPressed);

    // The crate stands at z = 5 with its centre at height 1, right on the line of sight. Unlike
    // empty space, a hit on something that is no monster releases the button and clears
    // disableFiring.
    GameObject* crate = w.CreateObject("Crate");
    crate->transform.localPosition = {0, 1, 5};
    crate->AddComponent<engine::BoxCollider>();
    w.RunFrames(1);
    EXPECT_FALSE(button->isPressed);
    EXPECT_FALSE(input->firing);
    EXPECT_FALSE(aim->disableFiring);
}

TEST_F(AutoFireTest, TheFirstFrameOnSomethingElseLetsGoOfTheButtonOnce) {
    Build(kBodyHeight, {0, 0, 1}, 100);
    monster->transform.SetPosition({30, 0, 8});
    GameObject* crate = w.CreateObject("Crate");
    crate->transform.localPosition = {0, 1, 5};
    crate->AddComponent<engine::BoxCollider>();
    // disableFiring starts out true, as the test without a camera shows, so the first frame on the
    // crate counts as an end of firing and releases the button. That clears the flag, and the
    // second press is left alone.
    button->Press();  // held by the player's finger
    w.RunFrames(1);
    EXPECT_FALSE(button->isPressed);
    button->Press();
    w.RunFrames(1);
    EXPECT_TRUE(button->isPressed) << "released once; a finger may hold it again";
}

TEST_F(AutoFireTest, ThePlayersOwnBodyInTheLineOfSightIsLookedPast) {
    Build(kBodyHeight, {0, 0, 1}, 100);
    GameObject* self = w.CreateObject("Player");
    self->tag = "Player";
    self->transform.localPosition = {0, 0, 3};
    auto* capsule = self->AddComponent<engine::CapsuleCollider>();
    // The player's root is on the floor, so the capsule's centre is raised to 0.9 to put it across
    // the line of sight at height 1.0. It stands at z = 3, between the camera and the monster at z
    // = 8.
    capsule->center = {0, 0.9f, 0};
    w.RunFrames(1);
    EXPECT_TRUE(button->isPressed);
}

// The line of sight runs along +z from the camera at the origin and the player stands 5 m out:
// a monster between the two is at the player's back, one beyond the player is in front. Which
// object carries auto-fire, and which way that object faces, changes nothing.
enum class Carrier { HolderFacingOn, HolderFacingBack, Camera, Player };
struct SightCase {
    const char* name;
    float aimHeight;
    float monsterZ;
    Carrier carrier;
    bool firedAt;
};
// GoogleTest finds this by argument lookup and prints the case name on failure; without it the
// struct would be shown as raw bytes.
void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class LineOfSightTest : public AutoFireTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(LineOfSightTest, OnlyAMonsterInFrontOfThePlayerIsFiredAt) {
    const SightCase& c = GetParam();
    Build(c.aimHeight, c.carrier == Carrier::HolderFacingBack ? Vec3(0, 0, -1) : Vec3(0, 0, 1), 250);
    GameObject* self = w.CreateObject("Player");
    self->tag = "Player";
    self->transform.localPosition = {0, 0, 5};
    monster->transform.SetPosition({0, 0, c.monsterZ});
    if (c.carrier == Carrier::Camera || c.carrier == Carrier::Player) {
        // The holder's component goes before any frame has run, so just one auto-fire ever acts.
        // The new one starts without its input and button and has to be given both again.
        w.Destroy(aim);
        aim = (c.carrier == Carrier::Camera ? w.Find("Eye") : self)->AddComponent<AutoFire>();
        aim->shooterScript = input;
        aim->btn = button;
    }
    bool pressed = false;
    for (int i = 0; i < 30; ++i) {
        w.RunFrames(1);
        // Gathered over the frames because a press can be over by the last one, and a head-shot
        // frame itself ends with the button released.
        pressed = pressed || button->isPressed || input->firing;
    }
    const bool hurt = agent->health < 250;
    if (c.firedAt) {
        // Each aim leaves a different trace: a head shot takes health directly but lets go of the
        // button, while aiming at a body holds the button and takes no health by itself.
        EXPECT_TRUE(c.aimHeight == kHeadHeight ? hurt : pressed);
    } else {
        EXPECT_FALSE(pressed);
        EXPECT_FALSE(hurt);
        EXPECT_EQ(manager->headshots, 0);
    }
}

// With the player at z = 5, a monster at 3 is at the back and one at 9 is in front. The expected
// result follows from that alone, whatever carries the component.
INSTANTIATE_TEST_SUITE_P(
    Sight, LineOfSightTest,
    ::testing::Values(SightCase{"HeadAtTheBack", kHeadHeight, 3.0f, Carrier::HolderFacingOn, false},
                      SightCase{"BodyAtTheBack", kBodyHeight, 3.0f, Carrier::HolderFacingOn, false},
                      SightCase{"HeadAtTheBackOnTheCamera", kHeadHeight, 3.0f, Carrier::Camera, false},
                      SightCase{"BodyAtTheBackOnTheCamera", kBodyHeight, 3.0f, Carrier::Camera, false},
                      SightCase{"HeadAtTheBackOnThePlayer", kHeadHeight, 3.0f, Carrier::Player, false},
                      SightCase{"HeadAheadOnABackwardHolder", kHeadHeight, 9.0f, Carrier::HolderFacingBack, true},
                      SightCase{"BodyAheadOnABackwardHolder", kBodyHeight, 9.0f, Carrier::HolderFacingBack, true},
                      SightCase{"HeadAheadOnTheCamera", kHeadHeight, 9.0f, Carrier::Camera, true},
                      SightCase{"BodyAheadOnThePlayer", kBodyHeight, 9.0f, Carrier::Player, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A monster killed by body shots whose head then fills the screen centre is a corpse: no head
// shot, no announcement, however long the look lasts. The head shot that kills is counted once.
struct CorpseCase {
    const char* name;
    int bodyDamage;  // dealt before the look, as the gun's body shots would
    int headShots;
};
void PrintTo(const CorpseCase& c, std::ostream* os) { *os << c.name; }

class CorpseTest : public AutoFireTest, public ::testing::WithParamInterface<CorpseCase> {};

TEST_P(CorpseTest, OnlyTheHeadShotThatKillsCountsNotALookAtTheCorpse) {
    const CorpseCase& c = GetParam();
    // Starts at body height so that the first frame starts the agent without a head shot; the full
    // 250 health is still there when the body damage is dealt.
    Build(kBodyHeight, {0, 0, 1}, 250);
    UI_Manager* ui = MakePanels();
    w.RunFrames(1);
    Freeze();
    if (c.bodyDamage > 0) agent->Damage(c.bodyDamage, engine::TargetKind::AI, nullptr, 0.0f, false);
    // Cleared after the body damage, so that any text found later was written during the look at
    // the head.
    ui->DieStateText->text.clear();
    w.Find("Eye")->transform.localPosition = {0.0f, kHeadHeight, 0.0f};
    w.RunFrames(30);
    EXPECT_TRUE(agent->isDead);
    EXPECT_EQ(manager->headshots, c.headShots);
    if (c.headShots == 0) {
        EXPECT_NE(ui->DieStateText->text, "HEADSHOT");
    }
}

// Head shots take 100 each. Unhurt needs three (250, 150, 50, dead) and Wounded needs one (250 -
// 200 = 50); both count a single kill. 250 and 400 damage kill before the look, so nothing counts.
INSTANTIATE_TEST_SUITE_P(Kills, CorpseTest,
                         ::testing::Values(CorpseCase{"Unhurt", 0, 1}, CorpseCase{"Wounded", 200, 1},
                                           CorpseCase{"KilledByBodyShots", 250, 0},
                                           CorpseCase{"OverkilledByBodyShots", 400, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoFireTest, WithoutAMainCameraNothingHappens) {
    Build(kHeadHeight, {0, 0, 1}, 250);
    // Both the tag and the component are taken away, so the camera can be found neither as the
    // tagged one nor as an enabled one.
    w.Find("Eye")->tag = "Untagged";
    w.Find("Eye")->GetComponent<engine::Camera>()->SetEnabled(false);
    w.RunFrames(5);
    EXPECT_EQ(agent->health, 250);
    EXPECT_TRUE(aim->disableFiring);
}

// ---------------------------------------------------------------- the shooter changes

TEST_F(CombatTest, ProjectilesMadeDuringTheDamageBoostHitForAHundred) {
    GameObject* o = w.CreateObject("Bullet");
    auto* bullet = o->AddComponent<engine::ShooterProjectile>();
    bullet->damage = 25;
    // The hook is called by hand on the same bullet twice. Without the setting the 25 stays; with
    // it the damage becomes a flat 100, not 25 + 100.
    engine::ShooterHooks::projectileCreated(*bullet);
    EXPECT_EQ(bullet->damage, 25);
    PlayerPrefs::SetInt("Damage", 1);
    engine::ShooterHooks::projectileCreated(*bullet);
    EXPECT_EQ(bullet->damage, 100);
}

TEST_F(CombatTest, ShooterSoundsPlayOnlyWhileSoundIsNotOff) {
    for (auto sound : {engine::ShooterSound::Footstep, engine::ShooterSound::Shot, engine::ShooterSound::ShotEffect}) {
        // Each pass goes back to 0 first, so the 1.0 left by the previous sound cannot carry over.
        // Half volume must count as on: the hook answers whether to play, not how loud.
        PlayerPrefs::SetFloat("soundValue", 0.0f);
        EXPECT_FALSE(engine::ShooterHooks::MayPlay(sound));
        PlayerPrefs::SetFloat("soundValue", 0.5f);
        EXPECT_TRUE(engine::ShooterHooks::MayPlay(sound));
        PlayerPrefs::SetFloat("soundValue", 1.0f);
        EXPECT_TRUE(engine::ShooterHooks::MayPlay(sound));
    }
}

TEST_F(CombatTest, TheCameraTakesTheSensitivitySetting) {
    PlayerPrefs::SetFloat("sensitivityValue", 0.35f);
    auto* cam = w.CreateObject("Main Camera")->AddComponent<engine::ThirdPersonCamera>();
    w.RunFrames(1);
    EXPECT_FLOAT_EQ(cam->sensitivity, 0.35f);
}

TEST_F(CombatTest, TheWeaponSlotShowsTheSkinIconOfThePanelsWhileASkinIsInUse) {
    const engine::InventoryItem rifle{"Rifle", "gun_1", {}, {}};
    // An empty result means the item keeps its own icon. A skin icon needs three things at once:
    // panels, the active flag, and a number inside NewGunSkins. With ten entries, 6 gives gun_6
    // and 12 gives nothing.
    Constant::GunSkinActive = true;
    Constant::GunSkinNumber = 6;
    EXPECT_EQ(engine::ShooterHooks::slotIcon(rifle), std::nullopt) << "no panels: the item's own icon";
    UI_Manager* ui = MakePanels();
    for (int i = 0; i < 10; ++i) ui->NewGunSkins.push_back("gun_" + std::to_string(i));
    EXPECT_EQ(engine::ShooterHooks::slotIcon(rifle), std::optional<std::string>("gun_6"));
    Constant::GunSkinNumber = 12;
    EXPECT_EQ(engine::ShooterHooks::slotIcon(rifle), std::nullopt);
    // Back to a valid number, so that the empty result below can come only from the flag being
    // off.
    Constant::GunSkinNumber = 6;
    Constant::GunSkinActive = false;
    EXPECT_EQ(engine::ShooterHooks::slotIcon(rifle), std::nullopt);
}

TEST_F(CombatTest, RestartGoesStraightToTheMenu) {
    bool menuBuilt = false;
    // The builder sets a local flag by reference, so a scene change shows without a real menu.
    // Restart needs no player or inventory here, and the load is done within the next frame.
    w.RegisterScene({"Menu", 1, [&] { menuBuilt = true; }, {}});
    auto* weapons = w.CreateObject("Weapons")->AddComponent<VardenWeaponManager>();
    weapons->Restart();
    w.RunFrames(1);
    EXPECT_TRUE(menuBuilt);
}

// These names are looked up as strings at run time, so the compiler does not notice when one
// changes. They need not match the C++ spelling: loadedRounds stands for LoadedRounds.
TEST(CombatNames, TheGameRegistersItsFieldsAndOperationsByItsOwnNames) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> names = {
        {"EnemyAgent", {"DestroyMarker", "DestroyNow", "Damage", "health"}},
        {"AmmoManager", {"Reload_Gun", "onPress_GetBullets", "ADDExtraAmmo", "totalRounds"}},
        {"ShooterWeapon", {"SetAmmoToGun", "loadedRounds"}},
        {"Enemy_Type",
         {"killedPrefab", "Player", "EnemyHead", "Cam", "ApproachImg", "healthBar", "healthPercentage",
          "emeraldAISystem", "InstantiateKilledPrefab", "UpdateTextSound", "PlaySoundPunch", "PlaySoundKnife",
          "PlayGrimaceBossAttackSound", "PlayElephantEffectSound"}},
        {"BossHandler",
         {"killedPrefab", "Player", "Cam", "healthBar", "healthPercentage", "enimies", "BossisDead",
          "InstantiateKilledPrefab", "UpdateTextSound", "PlaySoundPunch", "PlaySoundKnife",
          "PlayGrimaceBossAttackSound", "hideEnimies", "hideAllenimies"}},
        {"PineAppleHandler",
         {"navMeshAgent", "emeraldAISystem", "enemy", "player", "killedPrefab", "EnemyHead", "Cam", "healthBar",
          "healthPercentage", "InstantiateKilledPrefab", "UpdateTextSound"}},
        {"EnemySpawner", {"enemyPrefab", "playerTransform", "spawnRadius", "numberOfEnemies", "GenerateEnemies"}},
        {"VardenWeaponManager",
         {"itemManager", "Pistol", "ShotGun", "Rifle", "Sniper", "RPG", "selectedWeapon", "Add", "Restart"}},
        {"AutoFire", {"shooterScript", "btn", "disableFiring"}},
        {"PlayerTriggerHandler", {"RewardBtn", "ColliderObject", "OnPress_ChangeGun", "ChangeGun"}},
        {"LootBox", {}},
        {"BoxLootLid", {}},
    };
    for (const auto& [type, members] : names) {
        // A missing type ends the test, since its members could not be looked up through null.
        // Missing members are each reported, and a name may be either a field or an operation. A
        // type with an empty list is checked for its registration alone.
        const engine::TypeInfo* t = engine::Reflection::Find(type);
        ASSERT_NE(t, nullptr) << type;
        for (const std::string& m : members) EXPECT_TRUE(t->field(m) || t->op(m)) << type << "." << m;
    }
}

}  // namespace
}  // namespace combat_testing

namespace combat_testing {
namespace {

// Spawns a monster when the player steps in, as the mission start does.
class SpawnOnTouch : public engine::Component {
    COMPONENT(SpawnOnTouch)
public:
    int spawned = 0;
    // Runs in the middle of the physics step, so the monster is created while that step is still
    // under way; that timing is what the test below is about.
    void OnTriggerEnter(engine::Collider&) override {
        w->Instantiate(scenes::EnemyTemplate(0), {6, 0, 6}, engine::Quat(1, 0, 0, 0));
        ++spawned;
    }
    // Borrowed from the fixture and used unchecked on contact, so it must be set before the first
    // frame.
    engine::World* w = nullptr;
};

TEST_F(WeaponsTest, MonstersSpawnedFromInsideAPhysicsStepFindTheirSystemsReady) {
    MakePlayerLevel();
    GameObject* pad = w.CreateObject("MissionStart");
    auto* box = pad->AddComponent<engine::BoxCollider>();
    // The pad stays at the origin, where the player starts, and is wide enough to touch the player
    // without any movement. Ten frames of contact must still give one entry and one monster.
    box->size = {3, 2, 3};
    box->isTrigger = true;
    auto* spawn = pad->AddComponent<SpawnOnTouch>();
    spawn->w = &w;
    w.RunFrames(10);
    EXPECT_EQ(spawn->spawned, 1);
    EXPECT_EQ(Agents(), 1);
}

TEST_F(WeaponsTest, ThePlayersGunKillsMonstersHeldInTheMiddleOfTheScreenOneAfterAnother) {
    PlayerPrefs::SetInt("selectedWeapon", 0);
    PlayerPrefs::SetInt("ExtraAmmoPistol", 40);
    PlayerPrefs::SetInt("AmmoPistol", 40);
    MakePlayerLevel();
    RunGameTime(0.6);
    for (Vec3 at : {Vec3(1, 0, 9), Vec3(-4, 0, 11), Vec3(5, 0, 12)}) Spawn(scenes::EnemyTemplate(1), at);
    w.RunFrames(1);
    auto* cam = w.FindObjectsOfType<engine::ThirdPersonCamera>().front();
    // Nothing here presses fire: keeping a monster in the screen centre is enough for auto-fire.
    // The 900 frames are a limit that ends a failing run; a passing one stops at the third kill.
    for (int i = 0; i < 900 && PlayerPrefs::GetInt("Kills") < 3; ++i) {
        // Aimed anew before every frame because the monsters move and the nearest one changes
        // after a kill. With no monster found, the camera keeps its last aim.
        if (auto t = engine::FindNearestMonster(w, player->transform.position(), false)) cam->AimAt(t->point);
        w.RunFrames(1);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Kills"), 3) << "shots " << Gun()->shotsFired;
}

// The real player carries auto-fire on its camera: a monster come up at the player's back, in
// the camera's view, is not shot; one in front is.
class RealSightTest : public WeaponsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RealSightTest, TheRealPlayersAutoFireShootsOnlyInFrontOfThePlayer) {
    const bool atTheBack = GetParam();
    PlayerPrefs::SetInt("ExtraAmmoPistol", 40);
    PlayerPrefs::SetInt("AmmoPistol", 40);
    MakePlayerLevel();
    RunGameTime(0.6);
    // The camera looks along +z over the player's back; the monster's head is put on the
    // screen centre 2 m from the camera (between it and the player) or 10 m out (past it).
    auto* cam = w.FindObjectsOfType<engine::ThirdPersonCamera>().front();
    const float pitch = atTheBack ? 10.0f : 0.0f;
    cam->SetAngles(0.0f, pitch);
    // Taken from the camera's real centre ray instead of fixed coordinates, so the head is in the
    // middle of the screen wherever the camera stands.
    const Vec3 head = cam->CenterRay().GetPoint(atTheBack ? 2.0f : 10.0f);
    // Checks the set-up itself: if the camera's distance changed, the head could land on the wrong
    // side of the player and the case would test the opposite of its name.
    ASSERT_EQ(head.z < player->transform.position().z, atTheBack);
    GameObject* monster = Spawn(scenes::EnemyTemplate(0), Vec3(head.x, 0.0f, head.z));
    LevelEnemyAgent* agent = AgentOf(monster);
    // One frame lets the agent start, so the health read below is its real starting value and not
    // one from before the start.
    w.RunFrames(1);
    agent->SetEnabled(false);  // standing still
    const int health = agent->health;
    for (int i = 0; i < 60; ++i) {
        // The root goes 1.72 below the wanted head position. Monster and camera are both put back
        // before each frame, so recoil or movement cannot take the head off the centre during the
        // 60 frames.
        monster->transform.SetPosition(head - Vec3(0.0f, kHeadHeight, 0.0f));
        cam->SetAngles(0.0f, pitch);
        w.RunFrames(1);
    }
    if (atTheBack) {
        // All three are needed: no shots rules out the gun, while unchanged health and no head
        // shots rule out auto-fire's direct damage, which uses no round.
        EXPECT_EQ(Gun()->shotsFired, 0);
        EXPECT_EQ(agent->health, health);
        EXPECT_EQ(manager->headshots, 0);
    } else {
        // Only the death is asked for, since either the gun or a head shot may bring it about.
        EXPECT_TRUE(agent->isDead);
    }
}

INSTANTIATE_TEST_SUITE_P(Monster, RealSightTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AtTheBack" : "InFront"); });

}  // namespace
}  // namespace combat_testing
