/*
 * Moves, turns and keeps alive the player character. Update reads the stick against the camera's
 * yaw, lets Walk fit the step to the navigation mesh, and measures the speed from the distance
 * really covered. A facing asked for through FaceYaw replaces the walking direction for one
 * Update. ReceiveDamage and AddHealth switch the dead flag, which in turn blocks walking and
 * turning.
 */
#include "platform/shooter/third_person_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/virtual_joystick.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/third_person_camera.h"

namespace engine {

// Passing x before z measures the angle from +z, so (1, 0, 1) gives 45. Height is ignored.
float YawOf(const Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
Vec3 YawForward(float yawDegrees) {
    float r = glm::radians(yawDegrees);
    return Vec3(std::sin(r), 0.0f, std::cos(r));
}
// This is YawForward a quarter turn further on: at yaw 90 it gives (0, 0, -1).
Vec3 YawRight(float yawDegrees) {
    float r = glm::radians(yawDegrees);
    return Vec3(std::cos(r), 0.0f, -std::sin(r));
}

// Adds only what is missing, so a body or collider already on the object keeps its own settings.
void ThirdPersonController::Awake() {
    // Code moves the character, so its body follows the transform rather than forces.
    if (!GetComponent<Rigidbody>()) {
        auto* rb = gameObject()->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
    }
    if (!GetComponent<Collider>()) {
        auto* capsule = gameObject()->AddComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        // Half the height, so the capsule's base rather than its middle sits at the object's
        // origin.
        capsule->center = Vec3(0.0f, 0.9f, 0.0f);
    }
}

void ThirdPersonController::Start() {
    if (!camera) camera = FindObjectOfType<ThirdPersonCamera>();
}

Rigidbody* ThirdPersonController::body() const { return GetComponent<Rigidbody>(); }

bool ThirdPersonController::CanMove() const {
    if (dead_ || !inputEnabled) return false;
    if (controls.get() == nullptr) return true;
    const GameObject* c = controls.get();
    return c->activeInHierarchy() && c->transform.localScale.x != 0.0f;
}

float ThirdPersonController::inputYaw() const { return camera ? camera->yaw : YawOf(transform().forward()); }

void ThirdPersonController::Update() {
    const float dt = Time::deltaTime();
    currentSpeed_ = 0.0f;
    Vec2 stick = CanMove() ? ClampStick(VirtualJoystick::value()) : Vec2(0.0f);
    // The dt test also protects the division by dt below when time stands still.
    const bool walking = glm::length(stick) > stickDeadZone && dt > 0.0f;

    if (walking) {
        float camYaw = inputYaw();
        Vec3 dir = YawRight(camYaw) * stick.x + YawForward(camYaw) * stick.y;
        Vec3 motion = dir * (moveSpeed * speedMultiplier * dt);
        Vec3 from = transform().position();
        Vec3 to = Walk(from, motion);
        transform().SetPosition(to);
        // Speed comes from the actual displacement: a 0.08 m step cut to 0.04 m by an edge in 0.02
        // s reads 2 m/s, not 4. Climbing doesn't count.
        Vec3 moved = to - from;
        moved.y = 0.0f;
        currentSpeed_ = glm::length(moved) / dt;
        if (!hasFaceYaw_) TurnTowards(YawOf(dir), dt);
    }
    // Works while standing still or with input disabled. The request is then dropped even if
    // unused, so a caller must repeat FaceYaw before each Update to hold the facing.
    if (hasFaceYaw_ && !dead_) TurnTowards(faceYaw_, dt);
    hasFaceYaw_ = false;
}

// Computes where a step ends without moving anything: snap the start to the mesh, cast along the
// step, slide once if an edge stops it, then settle on the surface.
Vec3 ThirdPersonController::Walk(const Vec3& from, const Vec3& motion) const {
    Vec3 flat(motion.x, 0.0f, motion.z);
    if (!useNavMesh || !NavMesh::HasMesh()) return from + flat;

    NavMeshHit start;
    if (!NavMesh::SamplePosition(from, start, navSampleDistance)) return from + flat;  // off the mesh: walk freely
    Vec3 s = start.position;
    Vec3 target = s + flat;
    Vec3 end = target;
    NavMeshHit edge;
    if (NavMesh::Raycast(s, target, edge)) {
        // Stopped by the mesh's edge: slide along it with what is left of the step.
        Vec3 rest = target - edge.position;
        rest.y = 0.0f;
        Vec3 n(edge.normal.x, 0.0f, edge.normal.z);
        Vec3 slide = rest;
        if (glm::dot(n, n) > 1e-8f) {
            n = glm::normalize(n);
            // Removes the part of the remainder that points across the edge: a rest of (0.06, 0,
            // 0.08) against normal (0, 0, -1) leaves (0.06, 0, 0).
            slide = rest - n * glm::dot(rest, n);
        }
        Vec3 back = edge.position;
        // Backs off 1 cm so the second cast doesn't begin on the edge that stopped the first.
        if (glm::dot(flat, flat) > 1e-12f) back -= glm::normalize(flat) * 0.01f;
        end = back;
        if (glm::dot(slide, slide) > 1e-10f) {
            NavMeshHit second;
            // A second edge, as in a corner, ends the step; there is no further slide.
            end = NavMesh::Raycast(back, back + slide, second) ? second.position : back + slide;
        }
    }
    NavMeshHit ground;
    // The step was flat, so this picks up the mesh's height on slopes; if nothing is near, the
    // flat end stands.
    if (NavMesh::SamplePosition(end, ground, navSampleDistance)) end = ground.position;
    return end;
}

void ThirdPersonController::TurnTowards(float wantYaw, float dt) {
    float have = YawOf(transform().forward());
    // Gives the shorter way round: from 170 to -170 is -340, plus 540 is 200, less 180 is a turn
    // of +20. The extra full turn keeps fmod's input positive for yaws within ±180.
    float diff = std::fmod(wantYaw - have + 540.0f, 360.0f) - 180.0f;
    float step = turnSpeed * dt;
    float turned = std::abs(diff) <= step ? diff : (diff > 0 ? step : -step);
    transform().SetRotation(EulerToQuat(Vec3(0.0f, have + turned, 0.0f)));
}

void ThirdPersonController::ReceiveDamage(const DamageInfo& info) {
    if (dead_ || info.amount <= 0) return;
    health -= static_cast<float>(info.amount);
    // Death stops at 0: an overkill must not eat into a later revive's health.
    if (health <= 0.0f) {
        health = 0.0f;
        Die();
    }
}

void ThirdPersonController::AddHealth(float amount) {
    if (!std::isfinite(amount) || amount < 0.0f) {
        Log("ThirdPersonController: AddHealth refused " + std::to_string(amount) + "; health stays " +
            std::to_string(health));
        return;
    }
    health += amount;
    // Adding 0 to a dead character leaves it dead.
    if (dead_ && health > 0.0f) dead_ = false;
}

void ThirdPersonController::Die() {
    // Set before the listeners run, so they see a dead character, and one that adds health can
    // revive it without the flag being overwritten afterwards.
    dead_ = true;
    currentSpeed_ = 0.0f;
    onDeath.Invoke();
}

REFLECT(ThirdPersonController) {
    r.Field("moveSpeed", &ThirdPersonController::moveSpeed);
    r.Field("speedMultiplier", &ThirdPersonController::speedMultiplier);
    r.Field("turnSpeed", &ThirdPersonController::turnSpeed);
    r.Field("health", &ThirdPersonController::health);
    r.Field("maxHealth", &ThirdPersonController::maxHealth);
    r.Field("inputEnabled", &ThirdPersonController::inputEnabled);
    r.Field("useNavMesh", &ThirdPersonController::useNavMesh);
    r.Field("camera", &ThirdPersonController::camera);
    r.Field("controls", &ThirdPersonController::controls);
    r.Getter<bool>("isDead", [](ThirdPersonController& c) { return c.IsDead(); });
    r.Getter<float>("currentSpeed", [](ThirdPersonController& c) { return c.currentSpeed(); });
    r.Op("AddHealth", &ThirdPersonController::AddHealth);
}

}  // namespace engine
