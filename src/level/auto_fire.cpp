#include "level/auto_fire.h"

#include <cmath>
#include <variant>

#include "audio/sound_manager.h"
#include "level/game_manager.h"
#include "level/level_screen.h"
#include "platform/core/camera.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/shooter/damage_lookup.h"
#include "platform/shooter/hit_marker.h"
#include "platform/shooter/shooter_fire_button.h"
#include "platform/shooter/shooter_input.h"
#include "platform/ui/text.h"
#include "profile/profile_keys.h"

namespace {
constexpr float kAimRange = 100.0f;
constexpr int kHeadShotDamage = 100;
constexpr float kHeadShotForce = 100.0f;
constexpr int kHeadShotAnnouncement = 4;  // entry of the panels' announcements
}  // namespace

bool AutoFire::InFront(const engine::GameObject& target, const engine::GameObject* player,
                       const engine::Vec3& sight) const {
    // Measured from the player character along the line of sight, level with the ground: a
    // monster between the camera and the player is at the player's back, whichever object
    // carries this component. Without a player the component's own place stands in.
    const engine::Vec3 from = player ? player->transform.position() : transform().position();
    engine::Vec3 to = target.transform.position() - from;
    engine::Vec3 ahead = sight;
    to.y = 0.0f;
    ahead.y = 0.0f;
    if (glm::dot(ahead, ahead) < 1e-6f) {  // looking straight up or down
        to = target.transform.position() - from;
        ahead = sight;
    }
    const float length = glm::length(to);
    if (length < 1e-6f) return false;
    return glm::dot(ahead, to / length) > 0.0f;
}

void AutoFire::Press() {
    disableFiring = true;
    if (engine::ShooterInput* input = shooterScript.get()) {
        input->firing = true;
        input->shotInput.inUse = true;
    }
    if (engine::ShooterFireButton* button = btn.get()) button->Press();
}

void AutoFire::Release() {
    if (engine::ShooterInput* input = shooterScript.get()) input->firing = false;
    if (!disableFiring) return;
    disableFiring = false;
    if (engine::ShooterFireButton* button = btn.get()) button->Release();
}

void AutoFire::HeadShot(engine::GameObject& head) {
    Press();
    engine::EnemyAgent* agent = head.GetComponentInParent<engine::EnemyAgent>();
    if (!agent) return;
    // Only the shot that takes a living monster from above 0 to 0 or less is a head-shot kill:
    // a corpse's head (a body-shot kill, or one already counted) earns nothing.
    const bool living = !agent->isDead && agent->health > 0;
    agent->Damage(kHeadShotDamage, engine::TargetKind::AI, engine::World::Current().FindWithTag("Player"),
                  kHeadShotForce, false);
    if (living) engine::HitMarker::Flash(true);

    GameManager* manager = GameManager::instance.get();
    if (!manager || !living || agent->health > 0) return;
    // The agent is dead and keeps this health.
    agent->health = 1;
    if (LevelScreen* screen = LevelScreen::panels.get()) screen->Announce(kHeadShotAnnouncement);
    manager->headshots += 1;
    if (engine::PlayerPrefs::GetFloat(keys::soundValue) == 1.0f)
        if (auto sounds = SoundManager::instance) sounds->PlayheadShotSound();
}

void AutoFire::Update() {
    engine::Camera* eye = engine::Camera::main();
    if (!eye) return;
    const engine::Vec2 centre{std::floor(eye->pixelWidth() * 0.5f), std::floor(eye->pixelHeight() * 0.5f)};
    // The first thing along the screen centre: trigger volumes (pick-ups, loot boxes) are not
    // something to aim at, and the player's own body, which the over-the-shoulder view looks
    // past, is not in the way, as it is not for the player's own shots.
    const engine::GameObject* self = engine::World::Current().FindWithTag("Player");
    engine::GameObject* hitObject = nullptr;
    const engine::Ray sight = eye->ScreenPointToRay(centre);
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             sight, kAimRange, engine::Physics::kDefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore)) {
        if (!hit.gameObject || (self && engine::IsInHierarchy(hit.gameObject, self))) continue;
        hitObject = hit.gameObject;
        break;
    }
    if (!hitObject) return;
    engine::GameObject& target = *hitObject;

    if (target.CompareTag("headshotDetector")) {
        if (InFront(target, self, sight.direction)) HeadShot(target);
    } else {
        Release();
    }

    if (target.CompareTag("Enemy")) {
        if (InFront(target, self, sight.direction)) Press();
        // Behind: never fired at.
    } else {
        Release();
    }
}

REFLECT(AutoFire) {
    r.Field("shooterScript", &AutoFire::shooterScript);
    r.Field("btn", &AutoFire::btn);
    r.Field("disableFiring", &AutoFire::disableFiring);
}
