/*
 * Drives one monster from its start to its death. Start finds the player, turns the model towards
 * them and looks up the agent; Update then shows the agent's health and decides by it whether the
 * model keeps turning or breaks into physics parts. The kill arrives separately through
 * InstantiateKilledPrefab, which hands the effect, the count, the announcement and the
 * replacements to the shared kill_handling functions.
 */
#include "level/pine_apple_handler.h"

#include <algorithm>
#include <vector>

#include "level/kill_handling.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
constexpr float kFullHealth = 100.0f;
constexpr float kBaseOffset = 0.61f;
constexpr float kTurnRate = 10.0f;  // fraction of the way per second

// Parent first, then its children. An inactive object ends its branch, as nothing below it can be
// active in the hierarchy.
void CollectActive(engine::GameObject* o, std::vector<engine::GameObject*>& out) {
    if (!o->activeInHierarchy()) return;
    out.push_back(o);
    for (engine::GameObject* child : o->children()) CollectActive(child, out);
}

// Upright, like every monster's facing.
bool FacingRotation(const engine::GameObject& from, const engine::GameObject& to, engine::Quat& out) {
    engine::Vec3 d = to.transform.position() - from.transform.position();
    d.y = 0.0f;
    // Within 0.0001 units on the ground there is no usable direction, and normalizing a zero
    // vector would divide by zero. On false, out is left unset and callers keep the old rotation.
    if (glm::dot(d, d) < 1e-8f) return false;
    out = engine::LookRotation(glm::normalize(d));
    return true;
}
}  // namespace

void PineAppleHandler::Start() {
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* nav = navMeshAgent.get()) nav->baseOffset = kBaseOffset;
    player = engine::World::Current().FindWithTag("Player");
    engine::Quat facing;
    if (enemy && player && FacingRotation(*enemy, *player, facing)) enemy->transform.SetRotation(facing);
    // On true the agent is not looked up, and Update stops at its null check.
    if (kill_handling::DestroyIfOffMesh(*this)) return;
    emeraldAISystem = GetComponent<engine::EnemyAgent>();
}

void PineAppleHandler::Update() {
    kill_handling::EnableHeadCollider(EnemyHead.get());
    engine::EnemyAgent* agent = emeraldAISystem.get();
    if (!agent) return;
    kill_handling::ShowHealth(*agent, healthPercentage.get(), healthBar.get(), kFullHealth);

    // Repeats every frame while health stays at 1 or below, so FallApart must bear being called
    // again.
    if (agent->health <= 1) FallApart();
    if (agent->health >= 2) {
        engine::Quat facing;
        if (enemy && player && FacingRotation(*enemy, *player, facing)) {
            // At 60 frames a second t is about 0.167, a sixth of the remaining angle, so the turn
            // slows as it closes in. The clamp stops frames longer than 0.1 s from overshooting.
            const float t = std::clamp(engine::Time::deltaTime() * kTurnRate, 0.0f, 1.0f);
            enemy->transform.SetRotation(glm::slerp(enemy->transform.rotation(), facing, t));
        }
    }
}

void PineAppleHandler::FallApart() {
    if (!enemy) return;
    std::vector<engine::GameObject*> parts;
    CollectActive(enemy.get(), parts);
    for (engine::GameObject* part : parts) {
        // The handler's own object can be in the model's tree; it must not fall with the parts.
        if (part == gameObject()) continue;
        if (auto* box = part->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
        // Keeps a part from getting a second body on the next frame's call.
        if (!part->GetComponent<engine::Rigidbody>()) part->AddComponent<engine::Rigidbody>();
    }
}

void PineAppleHandler::InstantiateKilledPrefab() {
    kill_handling::SpawnKillEffect(killedPrefab);
    kill_handling::CountLifetimeKill();
    StartCoroutine(UpdateTextSound());
    kill_handling::RequestReplacements(true);
}

engine::Routine PineAppleHandler::UpdateTextSound() {
    return kill_handling::Announce(kill_handling::DeathSound::Announcement);
}

REFLECT(PineAppleHandler) {
    r.Field("navMeshAgent", &PineAppleHandler::navMeshAgent);
    r.Field("emeraldAISystem", &PineAppleHandler::emeraldAISystem);
    r.Field("enemy", &PineAppleHandler::enemy);
    r.Field("player", &PineAppleHandler::player);
    r.Field("killedPrefab", &PineAppleHandler::killedPrefab);
    r.Field("EnemyHead", &PineAppleHandler::EnemyHead);
    r.Field("Cam", &PineAppleHandler::Cam);
    r.Field("healthBar", &PineAppleHandler::healthBar);
    r.Field("healthPercentage", &PineAppleHandler::healthPercentage);
    r.Op("InstantiateKilledPrefab", &PineAppleHandler::InstantiateKilledPrefab);
    r.Op("UpdateTextSound", &PineAppleHandler::UpdateTextSound);
}
