// The real level scenes, loaded the way the game loads them (the navigation bake on the
// loading thread), played through: the walk to the mission start, the kills, the win and the
// hand-over to the reward panel, on a kill level, a boss level and a letter level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_services.h"
#include "ads/iron_source_ads_manager.h"
#include "audio/settings_controller.h"
#include "level/game_manager.h"
#include "level/level_spawner.h"
#include "level/npc_spawner.h"
#include "level/word_count.h"
#include "level_ui/ui_manager.h"
#include "platform/core/random.h"
#include "platform/core/renderers.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/input/virtual_joystick.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/render/world_pass.h"
#include "platform/shooter/aim_targets.h"
#include "platform/shooter/path_steering.h"
#include "platform/shooter/third_person_camera.h"
#include "platform/shooter/third_person_controller.h"
#include "platform/ui/text.h"
#include "profile/constant.h"
#include "scenes/level_scene.h"
#include "scenes/scenes.h"
#include "support/leak_check_pause.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class LevelSceneTest : public ::testing::Test {
protected:
    LevelSceneTest() {
        engine::PlayerPrefs::SetStore(store.get());
        Constant::ResetForLaunch();
        engine::VirtualJoystick::Reset();
        scenes::SceneContext context;
        context.profileDir = std::filesystem::temp_directory_path() / "level-scene-test";
        scenes::InstallSystems(w, context);
        w.RegisterScene({scenes::kGameScene, 2, scenes::BuildGame, scenes::PrepareGame});
        w.RegisterScene({scenes::kNewGameScene, 3, scenes::BuildNewGame, scenes::PrepareNewGame});
    }
    ~LevelSceneTest() override {
        engine::VirtualJoystick::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // Loads as the game does and runs the scene's first frame.
    void Load(const std::string& scene) {
        auto op = w.LoadSceneAsync(scene);
        ASSERT_NE(op, nullptr);
        for (int i = 0; i < 600 && !op->isDone; ++i) w.RunFrames(1);
        ASSERT_TRUE(op->isDone);
        w.RunFrames(1);
        spawner = NPCSpawner::instance.get();
        player = engine::FindObjectOfType<engine::ThirdPersonController>();
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(player, nullptr);
    }

    // Walks the player there as a thumb on the stick would, until it gets there or `done`
    // holds; true when it did.
    template <class Done>
    bool WalkTo(const Vec3& goal, Done done, double maxSeconds = 40.0) {
        engine::PathSteering steer;
        steer.Plan(player->transform().position(), goal);
        const double end = w.time().unscaledTime + maxSeconds;
        auto arrived = [&] { return done() || steer.Reached(player->transform().position(), 0.8f); };
        while (w.time().unscaledTime < end && !arrived()) {
            engine::VirtualJoystick::Hold(steer.Stick(player->transform().position(), player->inputYaw()));
            w.RunFrames(1);
        }
        engine::VirtualJoystick::Hold(engine::Vec2(0.0f));
        w.RunFrames(3);
        return arrived();
    }
    bool WalkTo(const Vec3& goal) {
        return WalkTo(goal, [] { return false; });
    }

    bool WalkToMissionStart() {
        GameObject* start = w.FindAny("MissionStart");
        return start && WalkTo(start->transform.position());
    }

    // The living monsters the level controller spawned.
    std::vector<engine::EnemyAgent*> Living() const {
        std::vector<engine::EnemyAgent*> out;
        for (auto* agent : spawner->gameObject()->GetComponentsInChildren<engine::EnemyAgent>())
            if (!agent->isDead) out.push_back(agent);
        return out;
    }

    void Shoot(engine::EnemyAgent* agent) {
        agent->Damage(1000, engine::TargetKind::Player, player->gameObject(), 100.0f, false);
    }

    // A kill level won the quick way: the walk to the mission start, then a shot at each
    // monster, all in one frame.
    void WinKillLevel() {
        Load(scenes::kGameScene);
        player->health = 1.0e6f;
        ASSERT_TRUE(WalkToMissionStart());
        for (auto* agent : Living()) Shoot(agent);
        w.RunFrames(1);
        ASSERT_TRUE(spawner->completed);
    }

    std::string TextOf(const std::string& path) const {
        GameObject* o = w.FindAny(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    testing_support::TestWorld w;
    NPCSpawner* spawner = nullptr;
    engine::ThirdPersonController* player = nullptr;
    IronSourceAdsManager* ads = nullptr;
};

TEST_F(LevelSceneTest, TheBuiltSceneUsesTheMeshBakedWhileLoading) {
    auto& cache = engine::NavMeshCache::Shared();
    scenes::PrepareNewGame();
    const int bakes = cache.bakeCount();
    Load(scenes::kNewGameScene);
    EXPECT_EQ(cache.bakeCount(), bakes);
    EXPECT_TRUE(engine::NavMesh::HasMesh());
}

TEST_F(LevelSceneTest, AKillLevelIsWonOnceByItsFiveKillsAndHandedOverFourSecondsLater) {
    // The ad manager of the start-up scene, without its scene change.
    {
        engine::World::BuildScope scope(w);
        ads = w.CreateObject("IronSourceAdsManager")->AddComponent<IronSourceAdsManager>();
    }
    w.RunFrames(1);
    ads->CancelInvoke(&IronSourceAdsManager::LoadNextScene);
    Load(scenes::kGameScene);
    EXPECT_EQ(TextOf("ClockText"), "07:00 AM");
    EXPECT_EQ(spawner->numberOfEnemies, 5);
    EXPECT_FALSE(spawner->BossLevel);
    EXPECT_TRUE(Living().empty());
    // The guide line bends round the crates on the way.
    auto* line = w.FindAny("GuideLine")->GetComponent<engine::LineRenderer>();
    EXPECT_GE(line->positionCount(), 3u);
    EXPECT_EQ(line->material.name, "material/path_mat");

    ASSERT_TRUE(WalkToMissionStart());
    EXPECT_FALSE(w.FindAny("Mission")->activeSelf());
    EXPECT_FALSE(w.FindAny("GuideLine")->activeSelf());
    ASSERT_EQ(Living().size(), 5u);
    for (auto* agent : Living()) EXPECT_TRUE(agent->isOnNavMesh());

    auto monsters = Living();
    for (size_t i = 0; i < 3; ++i) {
        Shoot(monsters[i]);
        w.RunFrames(1);
    }
    EXPECT_FALSE(spawner->completed);
    // The last two fall to one rocket.
    Shoot(monsters[3]);
    Shoot(monsters[4]);
    w.RunFrames(1);
    EXPECT_TRUE(spawner->completed);
    EXPECT_TRUE(spawner->camActive);
    int killCameras = 0;
    for (auto* m : monsters) killCameras += m->gameObject()->Find("KillCam")->activeSelf() ? 1 : 0;
    EXPECT_EQ(killCameras, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kills"), 5);
    EXPECT_EQ(GameManager::instance->killedEnemies, 5);
    EXPECT_EQ(spawner->remainingBots->text, "0");

    const double won = w.time().time;
    while (spawner->a == 1 && w.time().time < won + 2.0) w.RunFrames(1);
    EXPECT_NEAR(w.time().time - won, 0.5, 0.05);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelPlayed"), 0);
    while (engine::PlayerPrefs::GetInt("levelPlayed") == 0 && w.time().time < won + 10.0) w.RunFrames(1);
    EXPECT_NEAR(w.time().time - won, 4.5, 0.05);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelPlayed"), 1);
    EXPECT_TRUE(spawner->RewardProgress && spawner->RewardProgress->activeInHierarchy());
    const auto& events = w.GetSystem<AdsServices>()->analytics().events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "lvl_1_complete"), 1);
    w.RunFor(6.0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelPlayed"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kills"), 5);
}

// Auto-fire judges "in front" from the player along the line of sight, not by the way the
// character faces (which turns only while walking or firing), so aiming alone is enough.
TEST_F(LevelSceneTest, AutoFireWinsAKillLevelWhileThePlayerOnlyAims) {
    engine::PlayerPrefs::SetInt("ExtraAmmoPistol", 60);  // the first run's bullets
    Load(scenes::kNewGameScene);
    player->health = 1.0e6f;  // the monsters fight back; this is about the win
    ASSERT_TRUE(WalkToMissionStart());
    auto* camera = engine::FindObjectOfType<engine::ThirdPersonCamera>();
    ASSERT_NE(camera, nullptr);
    const double end = w.time().unscaledTime + 120.0;
    while (!spawner->completed && w.time().unscaledTime < end) {
        // What the driver's "player aim enemy" does, every frame.
        if (auto target = engine::FindNearestMonster(w, player->transform().position(), false))
            camera->AimAt(target->point);
        w.RunFrames(1);
    }
    ASSERT_TRUE(spawner->completed);
    EXPECT_EQ(spawner->killedEnemies, 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kills"), 5);
    w.RunFor(2.0);  // past the half second of slow motion
    EXPECT_EQ(spawner->a, 2);
    w.RunFor(5.0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelPlayed"), 1);
}

TEST_F(LevelSceneTest, ABossLevelKeepsFeedingMonstersAndEndsOnlyWithTheBoss) {
    engine::PlayerPrefs::SetInt("selectedLevel", 2);
    Load(scenes::kGameScene);
    ASSERT_TRUE(spawner->BossLevel);
    ASSERT_TRUE(WalkToMissionStart());
    EXPECT_EQ(Living().size(), 5u);  // six for this level, the sixth is the boss

    for (int k = 0; k < 8; ++k) {
        Shoot(Living().front());
        w.RunFrames(1);
        EXPECT_EQ(Living().size(), 5u);
        EXPECT_FALSE(spawner->completed);
        EXPECT_GE(std::stoi(spawner->remainingBots->text), 0);
    }
    w.RunFor(8.5);
    EXPECT_EQ(TextOf("BossNameText"), "Fish BOSS");
    EXPECT_EQ(TextOf("ObjectiveText"), "KILL THE BOSS: FISH MAN");
    engine::EnemyAgent* boss = nullptr;
    for (auto* agent : Living())
        if (agent->health > 100) boss = agent;
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->health, 1000);

    Shoot(boss);
    w.RunFor(0.5);
    EXPECT_FALSE(spawner->completed);  // 1.2 s of game time after the death, in slow motion
    w.RunFor(5.0);
    EXPECT_TRUE(spawner->completed);
    w.RunFor(15.0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelPlayed"), 1);
}

TEST_F(LevelSceneTest, ALetterLevelIsWonByTheFifthLetterAndEveryKillBringsAReplacement) {
    engine::PlayerPrefs::SetInt("levelPlayed", 1);
    Load(scenes::kGameScene);
    player->health = 1.0e6f;  // the monsters chase the player round the whole word
    ASSERT_TRUE(WalkToMissionStart());
    ASSERT_EQ(Living().size(), 5u);
    Shoot(Living().front());
    w.RunFrames(2);
    EXPECT_EQ(Living().size(), 5u);

    GameObject* letters = w.FindAny("Word0Letters");
    ASSERT_NE(letters, nullptr);
    ASSERT_TRUE(letters->activeInHierarchy());
    std::vector<GameObject*> toPick(letters->children().begin(), letters->children().end());
    auto* count = engine::FindObjectOfType<WordCount>();
    for (size_t i = 0; i < toPick.size(); ++i) {
        GameObject* letter = toPick[i];
        ASSERT_TRUE(WalkTo(letter->transform.position(), [letter] { return !letter->activeSelf(); })) << letter->name;
        EXPECT_FALSE(toPick[i]->activeSelf()) << toPick[i]->name;
        EXPECT_EQ(count->completed, i + 1 == toPick.size());
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Letters"), 5);
    EXPECT_TRUE(w.FindGameObjectsWithTag("Enemy").empty());
    w.RunFor(6.0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelPlayed"), 2);
    EXPECT_FALSE(spawner->completed);
}

// The victory figure keeps the game at normal speed after a win, but a pop-up opened then
// still freezes it until it closes: a real win on a kill level, and a letter level's win (the
// letter counter's call), where the weapon trial freezes too.
TEST_F(LevelSceneTest, AfterAWinAPopUpStillFreezesTheGameUntilItCloses) {
    struct PopUp {
        const char* name;
        bool letterLevel;
        void (*open)(UI_Manager&);
        void (*close)(UI_Manager&);
    };
    const PopUp popUps[] = {
        {"special offer", false,
         [](UI_Manager& ui) {
             engine::PlayerPrefs::SetInt("SpecialOfferPanel", 1);
             ui.ShowTrialpopUp();
         },
         [](UI_Manager& ui) { ui.ShowAdNow(); }},
        {"settings", false, [](UI_Manager& ui) { ui.OpenSettings(); },
         [](UI_Manager&) { engine::FindObjectOfType<SettingsController>()->Handle_CloseBtn(); }},
        {"weapon trial on a letter level", true,
         [](UI_Manager& ui) {
             engine::PlayerPrefs::SetInt("SpecialOfferPanel", 0);
             ui.ShowTrialpopUp();
         },
         [](UI_Manager& ui) { ui.ShowAdNow(); }},
    };
    for (const PopUp& p : popUps) {
        SCOPED_TRACE(p.name);
        if (p.letterLevel) {
            engine::PlayerPrefs::SetInt("levelPlayed", 1);
            Load(scenes::kGameScene);
            spawner->VictoryCelebration();
        } else {
            engine::PlayerPrefs::SetInt("levelPlayed", 0);
            WinKillLevel();
        }
        w.RunFor(2.5);  // past the slow motion: the victory figure is up
        ASSERT_EQ(spawner->a, 2);
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

        p.open(*UI_Manager::instance);
        const double frozenAt = w.time().time;
        w.RunFor(2.0);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(w.time().time, frozenAt);
        p.close(*UI_Manager::instance);
        w.RunFor(0.5);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_GT(w.time().time, frozenAt + 0.4);
    }
}

// From the win to the reward panel some camera always draws the world: the kill camera over
// the gameplay view during the slow motion, then the victory figure's own camera, which shows
// the figure and not the player. On a letter level the figure's camera comes at once.
TEST_F(LevelSceneTest, FromTheWinToTheRewardPanelTheKillCameraThenTheVictoryFigureIsSeen) {
    auto topCamera = [this]() -> engine::Camera* {
        std::vector<engine::Camera*> cameras = engine::render::CamerasInDrawOrder(w);
        return cameras.empty() ? nullptr : cameras.back();
    };
    auto inView = [](const engine::Camera& camera, const Vec3& point) {
        const Vec3 v = camera.WorldToViewportPoint(point);
        return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    };
    for (const bool letterLevel : {false, true}) {
        SCOPED_TRACE(letterLevel ? "letter level" : "kill level");
        engine::PlayerPrefs::SetInt("levelPlayed", letterLevel ? 1 : 0);
        if (letterLevel) {
            Load(scenes::kGameScene);
            spawner->VictoryCelebration();  // what the fifth letter does
        } else {
            WinKillLevel();
        }
        int killCameraFrames = 0, victoryFrames = 0, frames = 0;
        while (!spawner->RewardProgress->activeInHierarchy() && frames < 1200) {
            engine::Camera* top = topCamera();
            ASSERT_NE(top, nullptr) << "frame " << frames;
            if (spawner->a == 1) {
                EXPECT_EQ(top->gameObject()->name, "KillCam") << "frame " << frames;
                ++killCameraFrames;
            } else {
                ASSERT_EQ(top->gameObject()->name, "VictoryCam") << "frame " << frames;
                GameObject* figure = top->gameObject()->parent();
                EXPECT_TRUE(inView(*top, figure->transform.position() + Vec3(0.0f, 0.9f, 0.0f)));
                for (float height : {0.2f, 0.9f, 1.6f})
                    EXPECT_FALSE(inView(*top, player->transform().position() + Vec3(0.0f, height, 0.0f)))
                        << "the player is in the victory view, frame " << frames;
                ++victoryFrames;
            }
            w.RunFrames(1);
            ++frames;
        }
        EXPECT_TRUE(spawner->RewardProgress->activeInHierarchy());
        EXPECT_EQ(killCameraFrames > 0, !letterLevel);
        EXPECT_GT(victoryFrames, 0);
    }
}

// The kill announcement clears a second after the kill even when the monster is switched off
// sooner: here the last letter is taken half a second after a kill, which hides every monster.
TEST_F(LevelSceneTest, AKillAnnouncementClearsAfterASecondEvenWhenItsMonsterIsHiddenSooner) {
    engine::PlayerPrefs::SetInt("levelPlayed", 1);
    Load(scenes::kGameScene);
    player->health = 1.0e6f;
    ASSERT_TRUE(WalkToMissionStart());
    engine::EnemyAgent* victim = Living().front();
    Shoot(victim);
    w.RunFrames(1);
    EXPECT_NE(TextOf("DieStateText"), "");
    w.RunFor(0.5);
    engine::FindObjectOfType<WordCount>()->totalWords = 0;  // what the fifth letter leaves
    w.RunFrames(1);
    ASSERT_FALSE(victim->gameObject()->activeInHierarchy());
    w.RunFor(0.6);
    EXPECT_EQ(TextOf("DieStateText"), "");
    w.RunFor(5.0);
    EXPECT_EQ(TextOf("DieStateText"), "");
}

// After the mission start the letter counter shows on letter levels only, and the kill
// objective that a letter level scales to nothing is not drawn, its text included.
TEST_F(LevelSceneTest, TheLetterCounterAndTheKillObjectiveShowOnlyOnTheirOwnLevels) {
    std::string error;
    // The GL driver's own allocations are not this test's leaks.
    std::unique_ptr<engine::render::OffscreenRenderer> renderer;
    {
        testing_support::LeakCheckPause gl;
        renderer = engine::render::OffscreenRenderer::Create(&error);
    }
    ASSERT_TRUE(renderer) << "no off-screen renderer: " << error;
    auto capture = [&](std::vector<uint8_t>* rgb) {
        testing_support::LeakCheckPause gl;
        return renderer->Capture(w, 640, 360, rgb, &error);
    };
    struct Case {
        const char* what;
        int selectedLevel;
        int levelPlayed;
        bool letterLevel;
    };
    const Case cases[] = {
        {"kill level", 0, 0, false},
        {"boss level", 2, 2, false},
        {"letter level", 1, 1, true},
        {"boss level with letters", 2, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::SetInt("selectedLevel", c.selectedLevel);
        engine::PlayerPrefs::SetInt("levelPlayed", c.levelPlayed);
        Load(scenes::kGameScene);
        player->health = 1.0e6f;
        ASSERT_TRUE(WalkToMissionStart());
        EXPECT_EQ(w.FindAny("LetterCounter")->activeInHierarchy(), c.letterLevel);

        if (!renderer) continue;  // no GL here: the drawing is not looked at
        // The objective's pixels: the frame with it, then without it.
        GameObject* objective = w.FindAny("ObjectiveText");
        ASSERT_TRUE(objective->activeInHierarchy());
        ASSERT_NE(TextOf("ObjectiveText"), "");
        std::vector<uint8_t> with, without;
        ASSERT_TRUE(capture(&with)) << error;
        objective->SetActive(false);
        ASSERT_TRUE(capture(&without)) << error;
        objective->SetActive(true);
        EXPECT_EQ(with != without, !c.letterLevel) << "the objective \"" << TextOf("ObjectiveText") << "\"";
    }
    testing_support::LeakCheckPause gl;
    renderer.reset();
}

// The level chooser's draw never gives an even "levelPlayed" the letter layout (no letters, no
// loot boxes): every even one plays the ordinary layout, every odd one the letters, whatever
// the random draw.
TEST_F(LevelSceneTest, EvenLevelsPlayedShowTheOrdinaryLayoutAndOddOnesTheLetters) {
    for (const int played : {0, 1, 2, 3, 4, 6, 7, 10}) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("levelPlayed " + std::to_string(played) + ", seed " + std::to_string(seed));
            engine::Random::InitState(seed);
            engine::PlayerPrefs::SetInt("levelPlayed", played);
            Load(scenes::kGameScene);
            const bool odd = played % 2 != 0;
            EXPECT_EQ(w.FindAny("OrdinaryLayout")->activeSelf(), !odd);
            EXPECT_EQ(w.FindAny("LetterLayout")->activeSelf(), odd);
            EXPECT_EQ(w.FindGameObjectsWithTag("LootBox").empty(), odd);
        }
    }
}

}  // namespace
