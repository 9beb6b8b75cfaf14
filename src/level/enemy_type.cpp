/*
 * Connects one monster to the shared helpers in kill_handling. OnEnable finds the player and the
 * agent, which Update then uses for the health display, the turn towards the player and the
 * warning marker. A kill comes in through InstantiateKilledPrefab, which runs the effect, the
 * count, the announcement and the request for more monsters in that order. A missing handle skips
 * only the step that needs it.
 */
#include "level/enemy_type.h"

#include "audio/sound_manager.h"
#include "level/kill_handling.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/enemy_ai/enemy_detection.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
constexpr float kFullHealth = 100.0f;
constexpr float kApproachDistance = 10.0f;
}  // namespace

// Runs on each enabling, so both handles are refreshed and the monster faces the player at once.
void Enemy_Type::OnEnable() {
    Player = engine::World::Current().FindWithTag("Player");
    kill_handling::FaceFlat(transform(), Player.get());
    emeraldAISystem = GetComponent<engine::EnemyAgent>();
}

void Enemy_Type::Start() { kill_handling::DestroyIfOffMesh(*this); }

void Enemy_Type::Update() {
    // Repeated every frame, so a head collider switched off elsewhere comes back on at the next
    // update.
    kill_handling::EnableHeadCollider(EnemyHead.get());
    engine::EnemyAgent* agent = emeraldAISystem.get();
    // With 50 health the text reads 50% and the bar heads for 0.5; the two agree because full
    // health is 100 here.
    if (agent) kill_handling::ShowHealth(*agent, healthPercentage.get(), healthBar.get(), kFullHealth);

    // Outside a search this code leaves the rotation alone.
    if (agent)
        if (engine::EnemyDetection* sight = agent->detection(); sight && sight->searching())
            kill_handling::FaceFlat(transform(), Player.get());

    if (engine::GameObject* marker = ApproachImg.get()) {
        const engine::GameObject* player = Player.get();
        // The warning leaves with its monster: a body waiting to be removed threatens no one.
        const bool near = player && !(agent && agent->isDead) &&
                          glm::distance(transform().position(), player->transform.position()) < kApproachDistance;
        // Touches the marker only when its state has to change, not on every frame.
        if (marker->activeSelf() != near) marker->SetActive(near);
    }
}

// Each call adds one to the lifetime count, so it must run once per death. Passing true also asks
// for a replacement on word missions.
void Enemy_Type::InstantiateKilledPrefab() {
    kill_handling::SpawnKillEffect(killedPrefab);
    kill_handling::CountLifetimeKill();
    StartCoroutine(UpdateTextSound());
    kill_handling::RequestReplacements(true);
}

// The announcement variant plays the death sound with the same index as the text it shows.
engine::Routine Enemy_Type::UpdateTextSound() {
    return kill_handling::Announce(kill_handling::DeathSound::Announcement);
}

// The manager is tested first, so the setting is read only when something could play the sound.
// The three events below work the same way.
void Enemy_Type::PlaySoundPunch() {
    if (auto sounds = SoundManager::instance; sounds && kill_handling::SoundOn()) sounds->PlayPunchEffectSound();
}
void Enemy_Type::PlaySoundKnife() {
    if (auto sounds = SoundManager::instance; sounds && kill_handling::SoundOn()) sounds->PlayknifeAttackSound();
}
void Enemy_Type::PlayGrimaceBossAttackSound() {
    if (auto sounds = SoundManager::instance; sounds && kill_handling::SoundOn()) sounds->PlayGrimaceEffectSound();
}
void Enemy_Type::PlayElephantEffectSound() {
    if (auto sounds = SoundManager::instance; sounds && kill_handling::SoundOn()) sounds->PlayElephantEffectSound();
}

REFLECT(Enemy_Type) {
    r.Field("killedPrefab", &Enemy_Type::killedPrefab);
    r.Field("Player", &Enemy_Type::Player);
    r.Field("EnemyHead", &Enemy_Type::EnemyHead);
    r.Field("Cam", &Enemy_Type::Cam);
    r.Field("ApproachImg", &Enemy_Type::ApproachImg);
    r.Field("healthBar", &Enemy_Type::healthBar);
    r.Field("healthPercentage", &Enemy_Type::healthPercentage);
    r.Field("emeraldAISystem", &Enemy_Type::emeraldAISystem);
    r.Op("InstantiateKilledPrefab", &Enemy_Type::InstantiateKilledPrefab);
    r.Op("UpdateTextSound", &Enemy_Type::UpdateTextSound);
    r.Op("PlaySoundPunch", &Enemy_Type::PlaySoundPunch);
    r.Op("PlaySoundKnife", &Enemy_Type::PlaySoundKnife);
    r.Op("PlayGrimaceBossAttackSound", &Enemy_Type::PlayGrimaceBossAttackSound);
    r.Op("PlayElephantEffectSound", &Enemy_Type::PlayElephantEffectSound);
}
