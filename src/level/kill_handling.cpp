/*
 * Shared steps for monster handlers, written as free functions that keep no state of their own.
 * What they change lives elsewhere: the components passed in, the stored preferences, the global
 * time scale and the level, screen and sound managers. The managers are looked up at each call,
 * and a missing one skips the work that needs it.
 */
#include "level/kill_handling.h"

#include <algorithm>
#include <climits>
#include <string>

#include "audio/sound_manager.h"
#include "level/level_screen.h"
#include "level/mission_manager.h"
#include "level/npc_spawner.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/profile_keys.h"

namespace kill_handling {

// Returns true only when it has asked for the object's destruction. A monster without a navigation
// agent is left alone.
bool DestroyIfOffMesh(engine::Component& handler) {
    auto* nav = handler.GetComponent<engine::NavMeshAgent>();
    // A mover already switched off (a monster killed before its first frame) is not lost.
    if (!nav || !nav->isActiveAndEnabled() || nav->isOnNavMesh()) return false;
    engine::Destroy(handler.gameObject());
    return true;
}

void FaceFlat(engine::Transform& t, const engine::GameObject* target) {
    if (!target) return;
    engine::Vec3 to = target->transform.position() - t.position();
    // Dropping the height difference keeps the monster upright when the target stands higher or
    // lower.
    to.y = 0.0f;
    // Straight above or below the target there is no direction left to normalise, so the old
    // rotation stays.
    if (glm::dot(to, to) < 1e-8f) return;
    t.SetRotation(engine::LookRotation(glm::normalize(to)));
}

void EnableHeadCollider(engine::GameObject* head) {
    if (!head) return;
    if (auto* sphere = head->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(true);
}

void ShowHealth(const engine::EnemyAgent& agent, engine::Text* text, engine::Image* bar, float fullHealth) {
    if (text) text->text = std::to_string(agent.health) + "%";
    if (bar) {
        const float target = static_cast<float>(agent.health) / fullHealth;
        // The bar covers a share of the remaining gap: at 0.05 s the share is 0.2, so a bar at 1.0
        // heading for 0.5 moves to 0.9. The clamp stops frames longer than 0.25 s from
        // overshooting.
        const float t = std::clamp(engine::Time::deltaTime() * 4.0f, 0.0f, 1.0f);
        const float from = bar->fillAmount;
        bar->fillAmount = from + (target - from) * t;
    }
}

void SpawnKillEffect(const engine::Template& killedPrefab) {
    if (killedPrefab) engine::Instantiate(killedPrefab);
}

void CountLifetimeKill() {
    const int32_t kills = engine::PlayerPrefs::GetInt(keys::Kills);
    // At the largest value the count stays put, because signed overflow is undefined.
    engine::PlayerPrefs::SetInt(keys::Kills, kills < INT32_MAX ? kills + 1 : kills);
}

// The flag governs only the single replacement; a boss level asks for its monsters either way, and
// a word mission on a boss level does both.
void RequestReplacements(bool replaceOnWordMission) {
    Mission_Manager* missions = engine::FindObjectOfType<Mission_Manager>();
    NPCSpawner* level = NPCSpawner::instance.get();
    if (!missions || !level) return;
    if (replaceOnWordMission && missions->isWordMission) level->GenerateSingleEnemy();
    if (level->BossLevel) level->GenerateBossLevelEnimies();
}

void SlowDown(float timeScale) {
    // A scale of 0 means the game is frozen, and writing a slow speed over it would set it moving
    // again.
    if (engine::Time::timeScale() > 0.0f) engine::Time::SetTimeScale(timeScale);
}

bool SoundOn() { return engine::PlayerPrefs::GetFloat(keys::soundValue) != 0.0f; }

// One index is drawn for both text and sound, so the two match. A boss still gets a text but plays
// its own sound. Without a screen the index stays -1 and an ordinary death is silent.
engine::Routine Announce(DeathSound sound) {
    int r = -1;
    if (LevelScreen* screen = LevelScreen::panels.get()) {
        const LevelScreen::AnnouncementRange range = screen->RandomAnnouncements();
        // The end is exclusive: a range from 2 to 5 gives 2, 3 or 4.
        r = engine::Random::Range(range.first, range.end);
        // A range set wider than the list shows nothing rather than reading past it.
        screen->Announce(r);
    }
    if (SoundOn()) {
        if (auto sounds = SoundManager::instance) {
            if (sound == DeathSound::Boss)
                sounds->PlayGrimaceDeathEffectSound();
            else if (r >= 0)
                sounds->PlayDeathSound(r);
        }
    }
    // The text clears itself a second later: the monster may be switched off before then (a
    // letter win or the boss's death hides every monster), and its own routines stop with it.
    if (LevelScreen* screen = LevelScreen::panels.get()) screen->ClearAnnouncementAfter(1.0f);
    // Nothing is awaited, so the body finishes in one go; this statement is what makes the
    // function a coroutine.
    co_return;
}

}  // namespace kill_handling
