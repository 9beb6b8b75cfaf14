/*
 * Watches the boss's EnemyAgent each frame and runs the death sequence once, on the first frame
 * the agent is found dead. Update() starts the camera and sound changes, then a delayed
 * hideEnimies() starts the routine that completes the level and clears the monsters.
 * InstantiateKilledPrefab() is a separate path for the kill effect, the lifetime count and the
 * announcement. The level's progress is shared through NPCSpawner::instance.
 */
#include "level/boss_handler.h"

#include "audio/sound_manager.h"
#include "level/kill_handling.h"
#include "level/npc_spawner.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
// BossHealthBar keeps its own copy of this value; change both together, or the two bars measure
// the same health against different totals.
constexpr float kFullHealth = 1000.0f;
constexpr float kDeathSlowMotion = 0.5f;
// Runs from the death to hideEnimies(). The routine then waits 1 s more, so the monsters vanish
// about 2.2 s after the death.
constexpr float kHideDelay = 1.2f;
}  // namespace

void BossHandler::OnEnable() {
    // Looked up at every enable, so a boss switched off and on again faces the current player
    // object.
    Player = engine::World::Current().FindWithTag("Player");
    kill_handling::FaceFlat(transform(), Player.get());
}

void BossHandler::Start() { kill_handling::DestroyIfOffMesh(*this); }

void BossHandler::Update() {
    if (auto* agent = GetComponent<engine::EnemyAgent>()) {
        // A head shot leaves a dead agent at 1 health (so it counts once), so the death is
        // read from the agent's dead flag as well as from its health.
        if ((agent->health <= 0 || agent->isDead) && !BossisDead) {
            // camActive lets only one kill camera take over. If it is already set, this boss's
            // camera stays as it is, but the rest of the death sequence still runs.
            if (NPCSpawner* level = NPCSpawner::instance.get(); level && !level->camActive) {
                level->camActive = true;
                if (engine::GameObject* cam = Cam.get()) cam->SetActive(true);
            }
            kill_handling::SlowDown(kDeathSlowMotion);
            if (auto sounds = SoundManager::instance) sounds->StopGamePlayBGM();
            // The agent stays dead on later frames, so this flag keeps the sequence from starting
            // again. BossHealthBar reads it too, to hide its bar.
            BossisDead = true;
            Invoke(&BossHandler::hideEnimies, kHideDelay);
        }
        if (NPCSpawner* level = NPCSpawner::instance.get(); level && level->BossLevel)
            kill_handling::ShowHealth(*agent, healthPercentage.get(), healthBar.get(), kFullHealth);
    }
    kill_handling::FaceFlat(transform(), Player.get());
}

void BossHandler::InstantiateKilledPrefab() {
    kill_handling::SpawnKillEffect(killedPrefab);
    kill_handling::CountLifetimeKill();
    // The announcement runs as its own routine, so the request for replacements does not wait for
    // it to finish.
    StartCoroutine(UpdateTextSound());
    kill_handling::RequestReplacements(false);
}

// Only hands on the routine; the caller has to start it, as InstantiateKilledPrefab() does.
engine::Routine BossHandler::UpdateTextSound() { return kill_handling::Announce(kill_handling::DeathSound::Boss); }

void BossHandler::PlaySoundPunch() {
    // The attack sounds need both a SoundManager and SoundOn(); otherwise the animation event
    // passes silently.
    if (auto sounds = SoundManager::instance; sounds && kill_handling::SoundOn()) sounds->PlayPunchEffectSound();
}
void BossHandler::PlaySoundKnife() {
    if (auto sounds = SoundManager::instance; sounds && kill_handling::SoundOn()) sounds->PlayknifeAttackSound();
}
void BossHandler::PlayGrimaceBossAttackSound() {
    if (auto sounds = SoundManager::instance; sounds && kill_handling::SoundOn()) sounds->PlayGrimaceEffectSound();
}

// The delayed call comes here because hideAllenimies() waits part-way and so must be started as a
// coroutine.
void BossHandler::hideEnimies() { StartCoroutine(hideAllenimies()); }

engine::Routine BossHandler::hideAllenimies() {
    if (NPCSpawner* level = NPCSpawner::instance.get()) level->completed = true;
    co_await engine::WaitForSeconds{1.0f};
    // The spawner is fetched again because it may have gone during the wait. Raising the count to
    // the total makes up for monsters that vanish unkilled: 3 of 10 becomes 10 of 10.
    if (NPCSpawner* level = NPCSpawner::instance.get()) level->killedEnemies = level->numberOfEnemies;
    // The list is rebuilt from the scene at this moment, so earlier contents of the registered
    // field are discarded.
    enimies.clear();
    for (engine::GameObject* enemy : engine::World::Current().FindGameObjectsWithTag("Enemy"))
        enimies.emplace_back(enemy);
    // Every monster vanishes, the boss's body included.
    for (const auto& enemy : enimies)
        if (engine::GameObject* o = enemy.get()) o->SetActive(false);
}

REFLECT(BossHandler) {
    r.Field("killedPrefab", &BossHandler::killedPrefab);
    r.Field("Player", &BossHandler::Player);
    r.Field("Cam", &BossHandler::Cam);
    r.Field("healthBar", &BossHandler::healthBar);
    r.Field("healthPercentage", &BossHandler::healthPercentage);
    r.Field("enimies", &BossHandler::enimies);
    r.Field("BossisDead", &BossHandler::BossisDead);
    r.Op("InstantiateKilledPrefab", &BossHandler::InstantiateKilledPrefab);
    r.Op("UpdateTextSound", &BossHandler::UpdateTextSound);
    r.Op("PlaySoundPunch", &BossHandler::PlaySoundPunch);
    r.Op("PlaySoundKnife", &BossHandler::PlaySoundKnife);
    r.Op("PlayGrimaceBossAttackSound", &BossHandler::PlayGrimaceBossAttackSound);
    r.Op("hideEnimies", &BossHandler::hideEnimies);
    r.Op("hideAllenimies", &BossHandler::hideAllenimies);
}
