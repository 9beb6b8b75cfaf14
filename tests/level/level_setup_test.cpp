// Level set-up and the end-of-level actors: the level chooser, the player's placement, the
// game manager's counters and resets, the fail panel's statistics and the victory pose.
#include <set>

#include "level/enable_random_player_at_victory.h"
#include "level/fail_stats.h"
#include "level/level_fixture.h"
#include "level/spawn_player.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"

namespace level_testing {
namespace {

// Checks how a level is prepared and how it ends: the level and layout the chooser settles on, the
// player's placement, what the game manager clears and pays, and what the fail panel and the
// victory figure do once switched on. Input goes in through PlayerPrefs, statics or component
// fields; a result is then read at once if it is due while a component is being added or enabled,
// or after a frame. Random choices are repeated in fresh worlds, and the level and pose draws are
// gathered in a set to show that each outcome turns up.
struct ChooserCase {
    int selectedLevel;
    int levelNumber;
    bool boss;
};
class ChooserTest : public LevelTest, public ::testing::WithParamInterface<ChooserCase> {};

// The level number and boss flag are read straight after MakeChooser, so the chooser must have
// settled them by then; the enemy count is due only after the first frame.
TEST_P(ChooserTest, SelectedLevelGivesTheLevelNumberBossFlagAndEnemyCount) {
    const ChooserCase c = GetParam();
    engine::PlayerPrefs::SetInt("selectedLevel", c.selectedLevel);
    MakeSpawner();
    MakeChooser();
    EXPECT_EQ(chooser->levelNumber, c.levelNumber);
    EXPECT_EQ(spawner->BossLevel, c.boss);
    w.RunFrames(1);
    // Level -1 has no entry in the table, and cast to size_t it would index far past the end, so a
    // plain 5 is expected there.
    const int expected = c.levelNumber >= 0 ? chooser->numberOfEnemies[static_cast<size_t>(c.levelNumber)] : 5;
    EXPECT_EQ(spawner->numberOfEnemies, expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, ChooserTest,
                         ::testing::Values(ChooserCase{0, 0, false}, ChooserCase{1, 1, false}, ChooserCase{2, 2, true},
                                           ChooserCase{3, 3, false}, ChooserCase{4, 4, true}, ChooserCase{5, 5, false},
                                           ChooserCase{7, 7, false}, ChooserCase{8, 8, true}, ChooserCase{9, 9, false},
                                           ChooserCase{-1, -1, false}),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in a parameter
                             // name, so the minus of -1 cannot be spelled out.
                             return info.param.selectedLevel < 0
                                        ? std::string("Negative")
                                        : "Selected" + std::to_string(info.param.selectedLevel);
                         });

TEST_F(LevelTest, PastTheTenthLevelARandomOneOfTheFirstNineIsReplayed) {
    std::set<int> seen;
    for (int run = 0; run < 200; ++run) {
        testing_support::TestWorld world(1.0f / 60.0f, static_cast<uint64_t>(run + 1));
        engine::PlayerPrefs::SetInt("selectedLevel", 10 + run * 7);
        // The spawner has to exist before the chooser: no frame runs here, so the boss flag is
        // written to it while LevelSpawner is being added.
        NPCSpawner* s = world.CreateObject("NPCSpawner")->AddComponent<NPCSpawner>();
        LevelSpawner* levels = world.CreateObject("Levels")->AddComponent<LevelSpawner>();
        ASSERT_GE(levels->levelNumber, 0);
        ASSERT_LE(levels->levelNumber, 8);
        // The flag must follow the level drawn, not the one selected, which is 10 or more in each
        // run.
        EXPECT_EQ(s->BossLevel, LevelSpawner::IsBossLevel(levels->levelNumber));
        seen.insert(levels->levelNumber);
    }
    // With nine equally likely levels, 200 draws would miss one less than once in a billion, so a
    // smaller set points to a wrong range or a skewed draw.
    EXPECT_EQ(seen.size(), 9u);
}

TEST_F(LevelTest, LayoutIsOneOfAllButTheLastAndTheLetterLayoutOnOddLevelsPlayed) {
    for (int played = 0; played < 40; ++played) {
        testing_support::TestWorld world(1.0f / 60.0f, static_cast<uint64_t>(played + 7));
        engine::PlayerPrefs::SetInt("levelPlayed", played);
        GameObject* levels = world.CreateObject("Levels");
        // The layouts start hidden, so the one found active was switched on by the chooser. With
        // three of them index 2 must stay dark, odd numbers must show index 1, and even ones may
        // show 0 or 1 here.
        for (int i = 0; i < 3; ++i) world.CreateObject("Layout" + std::to_string(i), levels)->SetActive(false);
        levels->AddComponent<LevelSpawner>()->numberOfEnemies = {5};
        world.RunFrames(1);
        int shown = 0;
        for (int i = 0; i < 3; ++i) shown += levels->child(static_cast<size_t>(i))->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(levels->child(2)->activeSelf());
        if (played % 2 == 1) {
            EXPECT_TRUE(levels->child(1)->activeSelf()) << played;
        }
    }
    // One layout only: it is shown on kill levels.
    engine::PlayerPrefs::SetInt("levelPlayed", 4);
    GameObject* single = w.CreateObject("Single");
    w.CreateObject("Only", single)->SetActive(false);
    single->AddComponent<LevelSpawner>();
    w.RunFrames(1);
    // Leaving out the last layout would leave nothing to choose from here, so a single one has to
    // be exempt from that rule.
    EXPECT_TRUE(single->child(0)->activeSelf());
}

TEST_F(LevelTest, SpawnPlayerPutsThePlayerOnItsMarkerAndDetachesBothMarkers) {
    GameObject* holder = w.CreateObject("SpawnPoints");
    // The offset tells world from local coordinates: a marker at local x 1 stands at world x 11,
    // and that is where the player must land.
    holder->transform.localPosition = Vec3(10.0f, 0.0f, 0.0f);
    GameObject* spawn = w.CreateObject("PlayerSpawnPoint", holder);
    spawn->transform.localPosition = Vec3(1.0f, 0.5f, -20.0f);
    spawn->transform.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject* mission = w.CreateObject("MissionPoint", holder);
    GameObject* pad = w.CreateObject("StartPad");
    GameObject* hero = w.CreateObject("Player");
    auto* placing = holder->AddComponent<SpawnPlayer>();
    placing->playerObject = hero;
    placing->missionObject = pad;
    placing->positionOfPlayer = spawn;
    placing->positionOfMissionPoint = mission;
    w.RunFrames(1);

    EXPECT_EQ(spawn->parent(), nullptr);
    EXPECT_EQ(mission->parent(), nullptr);
    EXPECT_NEAR(glm::distance(hero->transform.position(), Vec3(11.0f, 0.5f, -20.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(hero->transform.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(pad->transform.position(), Vec3(11.0f, 0.5f, -20.0f)), 0.0f, 1e-4f);
}

TEST_F(LevelTest, GameManagerResetsTheLevelAndComputesTheReward) {
    engine::PlayerPrefs::SetInt("Damage", 1);
    Constant::Ammo = 40;
    Constant::oneTimeAmmoUpdate = true;
    auto* first = w.CreateObject("GameManager")->AddComponent<GameManager>();
    first->LevelFail = true;
    auto* second = w.CreateObject("GameManager2")->AddComponent<GameManager>();
    // The manager created first stays the shared instance; a later one neither replaces it nor
    // picks up its failed state.
    EXPECT_EQ(GameManager::instance.get(), first);
    EXPECT_FALSE(second->LevelFail);
    w.RunFrames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Damage"), 0);
    EXPECT_EQ(Constant::Ammo, 0);
    EXPECT_FALSE(Constant::oneTimeAmmoUpdate);

    first->killedEnemies = 7;
    first->headshots = 2;
    EXPECT_EQ(first->GetReward(), 8000);
    EXPECT_EQ(first->levelReward, 8000);
    first->killedEnemies = 3'000'000;  // written from outside: no overflow
    // The reward stops at 2,147,483,647, the largest 32-bit signed value, instead of wrapping to a
    // negative one.
    EXPECT_EQ(first->GetReward(), INT32_MAX);
}

TEST_F(LevelTest, OpeningTheFailPanelEndsSlowMotionShowsKillsAndHidesControls) {
    MakeSpawner();
    GameObject* fire = w.CreateObject("FireButton");
    spawner->controls = {w.CreateObject("Joystick"), fire};
    auto* manager = w.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->killedEnemies = 4;
    engine::Time::SetTimeScale(0.5f);

    GameObject* panel = w.CreateObject("FailPanel");
    // Switched off while it is being put together, so that the text is already linked when
    // SetActive(true) runs the panel's work. No frame follows, so the checks below cover what that
    // call does by itself.
    panel->SetActive(false);
    auto* stats = panel->AddComponent<FailStats>();
    stats->killedText = w.CreateObject("KilledText", panel)->AddComponent<engine::Text>();
    panel->SetActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(stats->killedText->text, "4");
    EXPECT_FALSE(fire->activeSelf());
}

TEST_F(LevelTest, VictoryFigureShowsOneOfItsTwoPosesAndKeepsNormalSpeed) {
    std::set<int> poses;
    for (int run = 0; run < 30; ++run) {
        testing_support::TestWorld world(1.0f / 60.0f, static_cast<uint64_t>(run + 3));
        GameObject* figure = world.CreateObject("Victory");
        // The figure stays off until both poses are in the list, because it picks one of them when
        // it comes on.
        figure->SetActive(false);
        auto* victory = figure->AddComponent<EnableRandomPlayerAtVictory>();
        for (int p = 0; p < 2; ++p) {
            victory->objs.push_back(world.CreateObject("Pose" + std::to_string(p), figure));
            victory->objs.back()->SetActive(false);
        }
        engine::Time::SetTimeScale(0.3f);
        figure->SetActive(true);
        world.RunFrames(1);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        const bool first = victory->objs[0]->activeSelf(), second = victory->objs[1]->activeSelf();
        EXPECT_NE(first, second);
        poses.insert(first ? 0 : 1);
        // Slowing time again after the figure is up shows that normal speed is restored on later
        // frames too, not just when the figure appears.
        engine::Time::SetTimeScale(0.3f);
        world.RunFrames(1);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(poses.size(), 2u);
}

}  // namespace
}  // namespace level_testing
