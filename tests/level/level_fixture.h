// A small level on a test world: an in-memory profile, physics, navigation on a 60 m square
// of ground with one block, and helpers that build the level controllers the way the scene
// does, with the level panels' controller where the level reaches it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/game_manager.h"
#include "level/level_spawner.h"
#include "level/mission_manager.h"
#include "level/npc_spawner.h"
#include "level_ui/ui_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/text.h"
#include "profile/constant.h"
#include "support/test_world.h"

namespace level_testing {

using engine::GameObject;
using engine::Vec3;

inline constexpr float kHalfGround = 30.0f;

inline engine::NavGeometry GroundWithBlock() {
    engine::NavGeometry g;
    g.AddGround(Vec3(0.0f), 2 * kHalfGround, 2 * kHalfGround);
    g.AddObstacle(Vec3(0.0f, 1.0f, 10.0f), Vec3(6.0f, 2.0f, 6.0f));
    return g;
}

// A monster stand-in: tagged "Enemy", with a mover on the mesh.
inline engine::Template Monster(const std::string& name) {
    return {name, [name] {
                GameObject* o = engine::World::Current().CreateObject(name);
                o->tag = "Enemy";
                o->AddComponent<engine::NavMeshAgent>();
                return o;
            }};
}

class LevelTest : public ::testing::Test {
protected:
    LevelTest() {
        engine::PlayerPrefs::SetStore(store.get());
        Constant::ResetForLaunch();
        w.AddSystem<engine::PhysicsSystem>(w);
        engine::NavigationSystem::Of(w);
    }
    ~LevelTest() override {
        engine::Time::SetTimeScale(1.0f);
        engine::PlayerPrefs::SetStore(nullptr);
    }

    static std::string UniqueKey() {
        static int n = 0;
        return "level-test-" + std::to_string(++n);
    }

    void LoadMesh(engine::NavGeometry geometry = GroundWithBlock()) {
        engine::World::BuildScope scope(w);
        auto* surface = w.CreateObject("Navigation")->AddComponent<engine::NavMeshSurface>();
        surface->key = UniqueKey();
        surface->geometry = std::move(geometry);
    }

    // The level controller with its counters shown, a mission manager (a kill level unless
    // the profile says otherwise) and a player at `playerAt`.
    NPCSpawner* MakeSpawner(Vec3 playerAt = Vec3(0.0f), int minRadius = 12, int maxRadius = 25) {
        engine::World::BuildScope scope(w);
        player = w.CreateObject("Player");
        player->tag = "Player";
        player->transform.localPosition = playerAt;
        spawner = w.CreateObject("NPCSpawner")->AddComponent<NPCSpawner>();
        spawner->playerTransform = player;
        spawner->minSpawnRadius = minRadius;
        spawner->MaxSpawnRadius = maxRadius;
        spawner->npcPrefab = {Monster("Zombie"), Monster("Ghoul")};
        spawner->Bosses = {Monster("FishBoss"), Monster("GrimaceBoss"), Monster("GrimaceKing")};
        GameObject* hud = w.CreateObject("Hud");
        spawner->remainingBots = w.CreateObject("RemainingBots", hud)->AddComponent<engine::Text>();
        spawner->scoreText = w.CreateObject("ScoreText", hud)->AddComponent<engine::Text>();
        missions = w.CreateObject("Mission_Manager")->AddComponent<Mission_Manager>();
        return spawner;
    }

    // The level chooser after the controller, as the scene orders them.
    LevelSpawner* MakeChooser(int children = 3) {
        engine::World::BuildScope scope(w);
        GameObject* levels = w.CreateObject("Levels");
        chooser = levels->AddComponent<LevelSpawner>();
        chooser->numberOfEnemies = {5, 6, 6, 7, 7, 8, 8, 9, 9, 10};
        for (int i = 0; i < children; ++i) w.CreateObject("Layout" + std::to_string(i), levels)->SetActive(false);
        return chooser;
    }

    // The level panels' controller with what the level writes into: the boss introduction
    // (a hidden panel with three portraits and a name) and the letter counter.
    UI_Manager* MakePanels() {
        engine::World::BuildScope scope(w);
        ui = w.CreateObject("UI_Manager")->AddComponent<UI_Manager>();
        LevelScreen::panels.Connect(ui);
        ui->LevelTime = 1000.0f;  // no offer during a test
        ui->RemainingCoinBox = w.CreateObject("RemainingCoinBox")->AddComponent<engine::Text>();
        GameObject* panel = w.CreateObject("BossPanel");
        panel->SetActive(false);
        ui->BossPanel = panel;
        for (int i = 0; i < 3; ++i) {
            GameObject* portrait = w.CreateObject("Portrait" + std::to_string(i), panel);
            portrait->SetActive(false);
            ui->BossImgs.push_back(portrait);
        }
        ui->BossNameText = w.CreateObject("BossName", panel)->AddComponent<engine::Text>();
        return ui;
    }

    // What an enemy's kill marker does: counts the kill in the level.
    void Kill(GameObject* enemy) {
        spawner->killedEnemies += 1;
        spawner->remainingEnemies -= 1;
        if (auto gm = GameManager::instance) gm->killedEnemies += 1;
        enemy->tag = "Untagged";
        w.Destroy(enemy);
    }

    std::vector<GameObject*> Enemies() const { return w.FindGameObjectsWithTag("Enemy"); }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    testing_support::TestWorld w;
    GameObject* player = nullptr;
    NPCSpawner* spawner = nullptr;
    Mission_Manager* missions = nullptr;
    LevelSpawner* chooser = nullptr;
    UI_Manager* ui = nullptr;
};

}  // namespace level_testing
