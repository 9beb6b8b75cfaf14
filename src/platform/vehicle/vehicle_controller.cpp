/*
 * Simulates a car from stick and pedal input. Update runs in a fixed order: inputs become
 * throttle_ and steer_, Accelerate turns the throttle into speed_, Drive turns and moves the body,
 * and TurnWheels shows the result. Drive may zero speed_ at a mesh edge, so the wheels must come
 * after it. Losing control only zeroes the inputs; the car then coasts until its speed is exactly
 * zero.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/input/virtual_joystick.h"
#include "platform/nav/nav_mesh.h"

namespace engine {
namespace {

constexpr float kMeshSnap = 2.0f;      // how far off the mesh the car may be and still snap to it
constexpr float kEdgeBackOff = 0.05f;  // stays this far inside the edge that stopped it

// Lands on exactly 0 instead of crossing it: 0.03 with a step of 0.04 gives 0. Update's parked
// test relies on that.
float MoveTowardsZero(float v, float step) { return v > 0.0f ? std::max(0.0f, v - step) : std::min(0.0f, v + step); }

}  // namespace

void VehicleController::ReadInputs() {
    if (!canControl) {
        throttle_ = 0.0f;
        steer_ = 0.0f;
        return;
    }
    Vec2 stick = ClampStick(VirtualJoystick::value());
    // Both pedals together cancel out. The sum with the stick is clamped below, so using both adds
    // nothing beyond full throttle.
    float pedals = (gasPedal ? 1.0f : 0.0f) - (brakePedal ? 1.0f : 0.0f);
    throttle_ = std::clamp(stick.y + pedals, -1.0f, 1.0f);
    steer_ = std::clamp(stick.x, -1.0f, 1.0f);
}

void VehicleController::Accelerate(float dt) {
    if (throttle_ > 0.0f) {
        // Gas while rolling backwards brakes first. The cap at 0 ends that frame at a standstill,
        // and forward acceleration starts with the next one.
        if (speed_ < 0.0f)
            speed_ = std::min(0.0f, speed_ + brakeDeceleration * throttle_ * dt);
        else
            speed_ = std::min(maxSpeed, speed_ + acceleration * throttle_ * dt);
    } else if (throttle_ < 0.0f) {
        // Braking first; once stopped the same pedal backs up.
        if (speed_ > 0.0f)
            speed_ = std::max(0.0f, speed_ + brakeDeceleration * throttle_ * dt);
        else
            speed_ = std::max(-maxReverseSpeed, speed_ + acceleration * throttle_ * dt);
    } else {
        speed_ = MoveTowardsZero(speed_, coastDeceleration * dt);
    }
}

void VehicleController::Drive(float dt) {
    Transform& t = transform();
    // Without a positive wheel base there is no steering, and the rotation is left alone.
    if (wheelBase > 0.0f) {
        // A car turns about a point beside its rear axle: the tighter the lock, the smaller
        // the circle, and not at all while standing.
        float lock = glm::radians(steer_ * maxSteerAngle);
        // At 5 m/s with 30 degrees of lock and a 2.6 m base this is about 64 degrees per second. A
        // negative speed reverses the turn, as in a real car backing up.
        float yawRate = glm::degrees(speed_ * std::tan(lock) / wheelBase);
        Vec3 f = t.forward();
        float yaw = glm::degrees(std::atan2(f.x, f.z)) + yawRate * dt;
        t.SetRotation(glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)));
    }
    // Read after the rotation, so the car moves along its new heading.
    Vec3 forward = t.forward();
    forward.y = 0.0f;
    if (glm::dot(forward, forward) < 1e-8f) return;
    Vec3 motion = glm::normalize(forward) * (speed_ * dt);
    Vec3 from = t.position();

    if (!keepOnNavMesh || !NavMesh::HasMesh()) {
        t.SetPosition(from + motion);
        return;
    }
    NavMeshHit start;
    if (!NavMesh::SamplePosition(from, start, kMeshSnap)) {
        t.SetPosition(from + motion);  // off the mesh: drive freely back to it
        return;
    }
    // Starts from the snapped point, not from the car's own position, so the ray begins on the
    // mesh.
    Vec3 to = start.position + motion;
    NavMeshHit edge;
    if (NavMesh::Raycast(start.position, to, edge)) {
        // A motion of almost no length cannot be normalized, so it gets no back-off.
        Vec3 back = glm::dot(motion, motion) > 1e-12f ? glm::normalize(motion) * kEdgeBackOff : Vec3(0.0f);
        to = edge.position - back;
        speed_ = 0.0f;  // ran into something solid
    }
    NavMeshHit ground;
    // The motion is flat, so this sample supplies the height of the ground at the new place. If
    // nothing is near, the flat result stands.
    if (NavMesh::SamplePosition(to, ground, kMeshSnap)) to = ground.position;
    t.SetPosition(to);
}

void VehicleController::TurnWheels(float dt) {
    // Distance over radius is the angle in radians: 0.16 m on a 0.4 m wheel is 0.4, about 23
    // degrees.
    if (wheelRadius > 0.0f) spin_ = std::fmod(spin_ + glm::degrees(speed_ * dt / wheelRadius), 360.0f);
    const Quat roll = glm::angleAxis(glm::radians(spin_), Vec3(1, 0, 0));
    const Quat lock = glm::angleAxis(glm::radians(steer_ * maxSteerAngle), Vec3(0, 1, 0));
    for (const auto& w : wheels)
        if (GameObject* o = w.get()) o->transform.localRotation = roll;
    // The roll applies first, about the wheel's own axle, and the steering then turns the rolled
    // wheel. The reverse order would swing the axle round with the roll. A wheel in both lists
    // ends up steered.
    for (const auto& w : steeringWheels)
        if (GameObject* o = w.get()) o->transform.localRotation = lock * roll;
}

void VehicleController::Update() {
    ReadInputs();
    // Needs both conditions: a car without a driver still has to roll out.
    if (!canControl && speed_ == 0.0f) return;  // parked
    const float dt = Time::deltaTime();
    if (!(dt > 0.0f)) return;
    Accelerate(dt);
    Drive(dt);
    TurnWheels(dt);
}

REFLECT(VehicleController) {
    r.Field("maxSpeed", &VehicleController::maxSpeed);
    r.Field("maxReverseSpeed", &VehicleController::maxReverseSpeed);
    r.Field("acceleration", &VehicleController::acceleration);
    r.Field("brakeDeceleration", &VehicleController::brakeDeceleration);
    r.Field("coastDeceleration", &VehicleController::coastDeceleration);
    r.Field("maxSteerAngle", &VehicleController::maxSteerAngle);
    r.Field("wheelBase", &VehicleController::wheelBase);
    r.Field("wheelRadius", &VehicleController::wheelRadius);
    r.Field("keepOnNavMesh", &VehicleController::keepOnNavMesh);
    r.Field("canControl", &VehicleController::canControl);
    r.Field("wheels", &VehicleController::wheels);
    r.Field("steeringWheels", &VehicleController::steeringWheels);
    r.Field("gasPedal", &VehicleController::gasPedal);
    r.Field("brakePedal", &VehicleController::brakePedal);
    r.Getter<float>("speed", [](VehicleController& v) { return v.speed(); });
    r.Op("Halt", &VehicleController::Halt);
}

}  // namespace engine
