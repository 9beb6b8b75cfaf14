/*
 * Ties an agent's death to the level's bookkeeping. The death state lets the monster's handler act
 * first and then the package; the marker step adjusts the counters that NPCSpawner compares with
 * its target, and leaves the body in place for a while before destroying it.
 */
#include "level/level_enemy_agent.h"

#include "level/boss_handler.h"
#include "level/enemy_type.h"
#include "level/game_manager.h"
#include "level/npc_spawner.h"
#include "level/pine_apple_handler.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/hud_marker/hud_marker.h"

namespace {
// Seconds. NPCSpawner finds its kill camera through a handler still in the scene, so the last body
// must outlast the kill.
constexpr float kBodyStays = 3.0f;
}  // namespace

void LevelEnemyAgent::DeathHandling() {
    if (auto* ordinary = GetComponent<Enemy_Type>())
        ordinary->InstantiateKilledPrefab();
    else if (auto* boss = GetComponent<BossHandler>())
        boss->InstantiateKilledPrefab();
    else if (auto* pineapple = GetComponent<PineAppleHandler>())
        pineapple->InstantiateKilledPrefab();
    // The handler's kill step may already have ended this agent, so the package's handling runs
    // only on a live one.
    if (alive()) engine::EnemyAgent::DeathHandling();
}

void LevelEnemyAgent::DestroyMarker() {
    if (auto* marker = GetComponent<engine::HudMarker>()) engine::Destroy(marker);
    if (NPCSpawner* level = NPCSpawner::instance.get()) {
        // Each call counts one kill, so this must run once per death.
        level->killedEnemies += 1;
        level->remainingEnemies -= 1;
    }
    if (GameManager* manager = GameManager::instance.get()) manager->killedEnemies += 1;
    Invoke(&LevelEnemyAgent::DestroyNow, kBodyStays);
}

void LevelEnemyAgent::DestroyNow() { engine::Destroy(gameObject()); }

namespace {
// Added to the package's own registration of EnemyAgent.
const bool kRegistered = [] {
    engine::Registrar<LevelEnemyAgent> r(engine::Reflection::Declare(engine::EnemyAgent::kTypeName, false));
    r.Op("DestroyMarker", &LevelEnemyAgent::DestroyMarker);
    r.Op("DestroyNow", &LevelEnemyAgent::DestroyNow);
    return true;
}();
}  // namespace
