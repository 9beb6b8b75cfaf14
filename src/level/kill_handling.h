// The steps the three monster handlers (Enemy_Type, BossHandler, PineAppleHandler) share: the
// off-mesh check at start, the health shown over the head, facing the player, and the kill:
// its effect, the lifetime count, the announcement and the replacements the level asks for.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"

namespace engine {
class EnemyAgent;
class Image;
class Text;
}  // namespace engine

namespace kill_handling {

// A monster created off the navigation mesh removes itself at once, uncounted. True when it
// did.
bool DestroyIfOffMesh(engine::Component& handler);

// Turns `t` about the vertical axis to face `target` (upright: monsters do not lean).
void FaceFlat(engine::Transform& t, const engine::GameObject* target);

// Enables the head's sphere collider, the one auto-fire's head shots look for.
void EnableHeadCollider(engine::GameObject* head);

// The agent's health as "40%" and a bar easing towards health / fullHealth at four times the
// frame time.
void ShowHealth(const engine::EnemyAgent& agent, engine::Text* text, engine::Image* bar, float fullHealth);

// The kill effect, at its template's own placement.
void SpawnKillEffect(const engine::Template& killedPrefab);
// "Kills" += 1, the lifetime count the achievements read.
void CountLifetimeKill();
// A replacement on word missions (when asked for) and an extra monster on boss levels, if the
// scene has a mission manager and a level controller.
void RequestReplacements(bool replaceOnWordMission);

enum class DeathSound { Announcement, Boss };
// The kill announcement for 1 s (also when the monster is switched off sooner) and the death
// sound. Without the level panels there is no announcement, and the ordinary death sound,
// which matches the announcement, is not played.
engine::Routine Announce(DeathSound sound);

// The slow motion of a last kill or a boss's death, unless the clock is stopped: a pop-up or
// the pause opened on the very frame of the kill keeps the game frozen until it closes.
void SlowDown(float timeScale);

// Effect sounds play while "soundValue" is not 0.
bool SoundOn();

}  // namespace kill_handling
