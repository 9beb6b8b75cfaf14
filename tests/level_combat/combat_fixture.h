// A level for the combat tests: an in-memory profile, physics, navigation on a 60 m square of
// ground, the game's shooter changes installed, and helpers that build the level controllers
// and the real monster and player templates the way the level scene does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/game_manager.h"
#include "level/level_enemy_agent.h"
#include "level/mission_manager.h"
#include "level/npc_spawner.h"
#include "platform/core/template.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs_store.h"
#include "support/test_world.h"

class UI_Manager;

namespace combat_testing {

using engine::GameObject;
using engine::Vec3;

inline constexpr float kHalfGround = 30.0f;

class CombatTest : public ::testing::Test {
protected:
    CombatTest();
    ~CombatTest() override;

    // The level controller (a kill level of 5 unless told), the game manager, a mission manager
    // (a letter level when the profile's "levelPlayed" is odd) and a player at the origin.
    void MakeLevel(bool bossLevel = false);
    // The same with the real player of the level scenes (controller, camera, five guns, fire
    // button, the game's weapon and ammunition managers) and its HUD on a canvas.
    void MakePlayerLevel();
    // The level panels as far as the kill announcement goes: the text and its lines.
    UI_Manager* MakePanels();

    // A copy of a template at `at`, woken as the level controller's spawns are.
    GameObject* Spawn(const engine::Template& t, Vec3 at);
    static LevelEnemyAgent* AgentOf(GameObject* monster);
    // Live monsters (their agents), dead bodies included until they are removed.
    int Agents() const;
    // Runs frames until `seconds` of game time have passed.
    void RunGameTime(double seconds);

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    testing_support::TestWorld w;
    GameObject* player = nullptr;
    NPCSpawner* spawner = nullptr;
    GameManager* manager = nullptr;
    Mission_Manager* missions = nullptr;
    GameObject* canvas = nullptr;
};

}  // namespace combat_testing
