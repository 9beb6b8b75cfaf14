// The level controller: spawn rings, the kill-count win, boss levels, the celebration and the
// hand-over to the reward panel, the on-screen controls and the ammunition check.
#include <cmath>
#include <set>

#include "level/level_ammo_manager.h"
#include "level/level_fixture.h"
#include "menu/player_selection_manager.h"
#include "platform/core/camera.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/shooter_weapon.h"

namespace level_testing {
namespace {

// Height is left out: only x and z enter the length, so two points one above the other are at
// distance 0.
float Horizontal(const Vec3& a, const Vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

TEST_F(LevelTest, SpawnPointsLieOnTheRingAtWholeRadiiAndThePlayersHeight) {
    MakeSpawner(Vec3(3.0f, 1.5f, -2.0f), 20, 40);
    std::set<int> radii;
    // With 20 possible radii, 2000 even draws make it practically impossible for one of them to be
    // missed, so the count after the loop can be exact.
    for (int i = 0; i < 2000; ++i) {
        const Vec3 p = spawner->GetRandomSpawnPosition();
        const float d = Horizontal(p, player->transform.position());
        // The distance is worked out again from float coordinates, so a whole radius such as 27
        // may come back slightly off. The tolerance absorbs that, and lround then gives the
        // integer.
        ASSERT_NEAR(d, std::round(d), 1e-3f);
        ASSERT_GE(std::lround(d), 20);
        // The upper bound is exclusive: a maximum of 40 gives 39 as the largest radius, which
        // leaves 20 values from 20 to 39.
        ASSERT_LE(std::lround(d), 39);
        ASSERT_FLOAT_EQ(p.y, 1.5f);
        // spawnRadius holds the radius of the latest draw, so it has to be compared before the
        // next call.
        ASSERT_FLOAT_EQ(spawner->spawnRadius, std::round(d));
        radii.insert(static_cast<int>(std::lround(d)));
    }
    EXPECT_EQ(radii.size(), 20u);  // every whole radius from 20 to 39 comes up

    // The boss ring ignores the 20 and 40 given to MakeSpawner and runs from 10 to 29. The set is
    // ordered, so its first and last elements are the smallest and largest radius drawn.
    radii.clear();
    for (int i = 0; i < 2000; ++i)
        radii.insert(static_cast<int>(
            std::lround(Horizontal(spawner->GetRandomSpawnBossPosition(), player->transform.position()))));
    EXPECT_EQ(*radii.begin(), 10);
    EXPECT_EQ(*radii.rbegin(), 29);
}

TEST_F(LevelTest, KillCountLevelCountsDownAndIsWonOnTheFrameAfterTheLastKill) {
    MakeSpawner();
    w.RunFrames(1);
    spawner->GenerateEnemies();
    ASSERT_EQ(Enemies().size(), 5u);
    EXPECT_EQ(spawner->remainingEnemies, 5);
    // The text is checked before the kill of the same pass, so it reads "5" at k = 0 and "1" at k
    // = 4. The fifth kill ends the loop with no frame after it, and the win shows only once the
    // next frame has run.
    for (int k = 0; k < 5; ++k) {
        w.RunFrames(1);
        EXPECT_EQ(spawner->remainingBots->text, std::to_string(5 - k));
        EXPECT_FALSE(spawner->completed);
        Kill(Enemies().front());
    }
    w.RunFrames(1);
    EXPECT_TRUE(spawner->completed);
    EXPECT_EQ(spawner->remainingBots->text, "0");
    EXPECT_EQ(spawner->scoreText->text, "$5000");
}

TEST_F(LevelTest, TwoKillsInOneFrameStillWinTheLevel) {
    MakeSpawner();
    w.RunFrames(1);
    spawner->GenerateEnemies();
    // This list is taken once and its pointers are not refreshed, so an index must not be used
    // again after its monster has been killed.
    auto enemies = Enemies();
    for (int k = 0; k < 3; ++k) Kill(enemies[static_cast<size_t>(k)]);
    w.RunFrames(1);
    // An explosion: the last two die together and the count steps over the target.
    Kill(enemies[3]);
    Kill(enemies[4]);
    // Three kills were counted before this frame, and now the total goes from 3 to 6 without a
    // frame seeing 5. A check for exactly 5 would miss the win, so the controller has to accept
    // any count at or above the target.
    spawner->killedEnemies += 1;  // a third death of that frame, counted late
    w.RunFrames(1);
    EXPECT_TRUE(spawner->completed);
    EXPECT_TRUE(spawner->camActive);
}

TEST_F(LevelTest, NoMissionManagerOrALetterLevelIsNeverWonByKills) {
    MakeSpawner();
    w.RunFrames(1);
    // Fifty kills are far above the target, so the word mission flag alone is what holds the win
    // back.
    missions->isWordMission = true;
    spawner->killedEnemies = 50;
    w.RunFrames(3);
    EXPECT_FALSE(spawner->completed);

    // The frame after Destroy lets the object go before the pointer is cleared. The 50 kills still
    // stand, so a controller that treated a null manager as a kill level would win at once.
    w.Destroy(missions->gameObject());
    w.RunFrames(1);
    spawner->mgr = nullptr;
    w.RunFrames(3);
    EXPECT_FALSE(spawner->completed);
}

TEST_F(LevelTest, SpawnedMonstersArePlacedOnTheNavigationMesh) {
    LoadMesh();
    // Standing at a corner, most of the ring lies outside the ground or in the block.
    MakeSpawner(Vec3(kHalfGround - 2.0f, 0.0f, kHalfGround - 2.0f), 12, 25);
    // Forty draws make it all but certain that some fall off the mesh. The player stands at (28,
    // 0, 28) and the ground ends at 30, so the shortest radius, 12, straight along x already gives
    // 40, ten metres outside.
    spawner->numberOfEnemies = 40;
    w.RunFrames(1);
    spawner->GenerateEnemies();
    w.RunFrames(2);
    const auto enemies = Enemies();
    ASSERT_EQ(enemies.size(), 40u);
    for (GameObject* e : enemies) {
        // The agent's own state and the object's position are checked separately, since an agent
        // could count as placed while its object stood elsewhere. The sample allows half a metre.
        EXPECT_TRUE(e->GetComponent<engine::NavMeshAgent>()->isOnNavMesh()) << e->transform.position().x;
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(e->transform.position(), hit, 0.5f));
    }
    EXPECT_EQ(spawner->remainingEnemies, 40);
}

// The level is both the stored "selectedLevel" and the index into the chooser's numberOfEnemies.
// The template name is the name Monster gives the object, which is how the boss is found in the
// world, and the portrait is an index into BossImgs.
struct BossCase {
    int level;
    const char* bossName;
    const char* templateName;
    int portrait;
};
// LevelTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class BossLevelTest : public LevelTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossLevelTest, BossArrivesAfterEightSecondsWithItsNameAndOnlyItsDeathCanWin) {
    const BossCase c = GetParam();
    // The level is stored before the controllers are built, so that it is there whenever they read
    // it.
    engine::PlayerPrefs::SetInt("selectedLevel", c.level);
    MakeSpawner();
    MakeChooser();
    MakePanels();
    w.RunFrames(1);
    ASSERT_TRUE(spawner->BossLevel);
    ASSERT_EQ(spawner->numberOfEnemies, chooser->numberOfEnemies[static_cast<size_t>(c.level)]);
    // This is read before GenerateEnemies, which replaces numberOfEnemies with 1000. One place is
    // kept for the boss: level 2 has 6 in the chooser's table, so 5 ordinary monsters come first
    // and the boss makes 6.
    const int ordinary = spawner->numberOfEnemies - 1;

    spawner->GenerateEnemies();
    EXPECT_EQ(static_cast<int>(Enemies().size()), ordinary);
    EXPECT_EQ(spawner->numberOfEnemies, 1000);
    // The two waits bracket the eight seconds: nothing may show at 7.9, and all of it must be
    // there at 8.1.
    w.RunFor(7.9);
    EXPECT_FALSE(ui->BossPanel->activeSelf());
    EXPECT_EQ(w.Find(c.templateName), nullptr);
    w.RunFor(0.2);
    EXPECT_TRUE(ui->BossPanel->activeSelf());
    EXPECT_EQ(ui->BossNameText->text, c.bossName);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ui->BossImgs[static_cast<size_t>(i)]->activeSelf(), i == c.portrait);
    ASSERT_NE(w.Find(c.templateName), nullptr);
    EXPECT_EQ(static_cast<int>(Enemies().size()), ordinary + 1);

    // Killing every ordinary monster, each bringing one more, never ends the level, and the
    // count of monsters left never drops below zero.
    for (int k = 0; k < 3 * ordinary; ++k) {
        // The boss is tagged "Enemy" too, so it is skipped by name and stays alive throughout.
        GameObject* victim = nullptr;
        for (GameObject* e : Enemies())
            if (e->name != c.templateName) victim = e;
        ASSERT_NE(victim, nullptr);
        Kill(victim);
        // The replacement arrives before the frame runs, so the display never sees the gap and
        // stays at ordinary + 1. On level 2 that is "6" through 15 kills, more than twice the
        // level's own number.
        spawner->GenerateBossLevelEnimies();
        w.RunFrames(1);
        ASSERT_FALSE(spawner->completed);
        EXPECT_EQ(spawner->remainingBots->text, std::to_string(ordinary + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossLevelTest,
                         ::testing::Values(BossCase{2, "Fish BOSS", "FishBoss", 0},
                                           BossCase{4, "Grimace BOSS", "GrimaceBoss", 1},
                                           BossCase{8, "Grimace King BOSS", "GrimaceKing", 2}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(LevelTest, RemainingBotsNeverShowsANegativeCount) {
    MakeSpawner();
    spawner->BossLevel = true;
    w.RunFrames(1);
    // Kills counted before anything was spawned (a boss level's first monsters dying with a
    // counter that was never set) show as none left, not as a negative number.
    spawner->remainingEnemies = -3;
    w.RunFrames(1);
    EXPECT_EQ(spawner->remainingBots->text, "0");
}

TEST_F(LevelTest, LetterLevelReplacementsKeepTheCountOfMonstersAlive) {
    // With one level played, the mission manager makes this a letter level, which the assertion
    // below confirms. The value must be in the profile before the manager starts.
    engine::PlayerPrefs::SetInt("levelPlayed", 1);
    MakeSpawner();
    w.RunFrames(1);
    ASSERT_TRUE(missions->isWordMission);
    spawner->GenerateEnemies();
    // Twelve kills are well past the five that would win a kill level, so the final check also
    // shows that replacements do not lead to a win.
    for (int k = 0; k < 12; ++k) {
        Kill(Enemies().front());
        spawner->GenerateSingleEnemy();
        w.RunFrames(1);
        EXPECT_EQ(Enemies().size(), 5u);
        EXPECT_EQ(spawner->remainingBots->text, "5");
    }
    EXPECT_FALSE(spawner->completed);
}

TEST_F(LevelTest, TheCelebrationRepeatsButTheRewardHandOverRunsOnce) {
    MakeSpawner();
    GameObject* reward = w.CreateObject("RewardProgress");
    reward->SetActive(false);
    spawner->RewardProgress = reward;
    GameObject* eye = w.CreateObject("MainCamera");
    spawner->generalCamera = eye->AddComponent<engine::Camera>();
    auto* manager = w.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->player = player;
    auto* body = player->AddComponent<engine::Rigidbody>();
    // The body, the gun, the figure and GunSkinActive all start in the opposite state to the one
    // expected later, so the checks cannot pass by default.
    body->isKinematic = false;
    engine::GameObject* gun = w.CreateObject("Gun");
    gun->AddComponent<engine::ShooterWeapon>();
    engine::GameObject* figure = w.CreateObject("Victory1");
    figure->SetActive(false);
    // Player 1 selects the second entry of victoryObjects, so the figure must appear and
    // "Victory0" must stay hidden.
    engine::PlayerPrefs::SetInt("selectedPlayer", 1);
    auto* selection = w.CreateObject("PlayerSelectionManager")->AddComponent<PlayerSelectionManager>();
    VictoryShowcase::figures.Connect(selection);
    selection->victoryObjects = {w.CreateObject("Victory0"), figure};
    selection->victoryObjects[0]->SetActive(false);
    engine::PlayerPrefs::SetInt("levelPlayed", 6);
    Constant::GunSkinActive = true;
    w.RunFrames(1);

    // The counter is set directly, since no monsters were spawned here and the win depends on the
    // count.
    spawner->killedEnemies = spawner->numberOfEnemies;
    w.RunFrames(1);
    ASSERT_TRUE(spawner->completed);
    w.RunFor(0.45);
    EXPECT_EQ(spawner->a, 1);  // the celebration waits half a second
    w.RunFor(0.1);
    EXPECT_EQ(spawner->a, 2);
    EXPECT_FALSE(spawner->generalCamera->enabled());
    EXPECT_TRUE(figure->activeSelf());
    EXPECT_FALSE(selection->victoryObjects[0]->activeSelf());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(gun->activeSelf());

    // By now 0.55 s have passed since the win, so this reaches 4.35 s with no reward yet. The next
    // 0.3 s lead to 4.65 s, and the hand-over must fall between the two.
    w.RunFor(3.8);
    EXPECT_FALSE(reward->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelPlayed"), 6);
    w.RunFor(0.3);
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_FALSE(Constant::GunSkinActive);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelPlayed"), 7);
    // Ten more seconds leave room for further celebrations, and a second hand-over would show as
    // levelPlayed at 8.
    w.RunFor(10.0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelPlayed"), 7);
}

TEST_F(LevelTest, ControlsGoAwayAndComeBackWithTheFirstOneScaled) {
    MakeSpawner();
    GameObject* stick = w.CreateObject("Joystick");
    GameObject* fire = w.CreateObject("FireButton");
    GameObject* bullets = w.CreateObject("BulletsButton");
    // Order matters: the first control is only squeezed to zero width and stays active, while the
    // others are switched off.
    spawner->controls = {stick, fire, bullets};
    spawner->DisableControls();
    EXPECT_TRUE(stick->activeSelf());
    EXPECT_EQ(stick->transform.localScale, Vec3(0.0f, 1.0f, 1.0f));
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_FALSE(bullets->activeSelf());
    spawner->EnableControls();
    EXPECT_EQ(stick->transform.localScale, Vec3(1.0f));
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_TRUE(bullets->activeSelf());

    // A lost control is skipped; the others still switch.
    w.Destroy(bullets);
    w.RunFrames(1);
    spawner->DisableControls();
    EXPECT_FALSE(fire->activeSelf());
}

TEST_F(LevelTest, RoundsAtZeroReloadTheGunOnceUntilTheyRunOutAgain) {
    MakeSpawner();
    engine::PlayerPrefs::SetInt("selectedWeapon", 3);
    engine::PlayerPrefs::SetInt("AmmoSniper", 12);
    auto* ammo = w.CreateObject("Player Ammo")->AddComponent<LevelAmmoManager>();
    // Three frames pass, but the first reload sets the rounds to 12 and they are no longer at
    // zero. A reload on each frame would give 36 instead of 12.
    Constant::Ammo = 0;
    w.RunFrames(3);
    EXPECT_EQ(ammo->Count("Sniper Ammo", 19), 12);
    EXPECT_EQ(Constant::Ammo, 12);
    // A count below zero is treated as run out as well. One more reload adds 12 to the 12 already
    // there, and the second frame adds nothing.
    Constant::Ammo = -2;
    w.RunFrames(2);
    EXPECT_EQ(ammo->Count("Sniper Ammo", 19), 24);
}

}  // namespace
}  // namespace level_testing
