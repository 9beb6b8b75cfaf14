// A body the physics step moves. A dynamic body falls, is pushed and writes its simulated
// position and rotation back to its object's transform after every step; a kinematic body
// follows its transform (or MovePosition) and pushes dynamic bodies out of its way. The body's
// shape is made of the solid colliders on its object and below it (down to the next body).
//
// Settings (mass, drag, isKinematic, ...) may be changed at any time and take effect at the
// next physics step. Forces wait for the next step; velocities are set at once. A Rigidbody
// added at run time to an object that already has colliders takes them over, so parts that
// fall apart only need the component added.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace engine {

class PhysicsSystem;

namespace detail {
struct RigidRec;
struct Impl;
}  // namespace detail

enum class ForceMode {
    Force,           // mass * distance / time^2, over one step
    Acceleration,    // distance / time^2 over one step, whatever the mass
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
};

// Axes the simulation may not move or turn the body along; a bit set.
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
    COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;          // linear slow-down per second
    float angularDrag = 0.05f;  // angular slow-down per second
    bool useGravity = true;
    bool isKinematic = false;
    uint32_t constraints = kFreezeNone;  // RigidbodyConstraints bits

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body to a world position (rotation) at the next step: a kinematic body sweeps
    // there and pushes what it meets, a dynamic one is placed there.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // The body's placement as of the last step (the transform's while not simulated).
    Vec3 position() const;
    Quat rotation() const;

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class PhysicsSystem;
    friend struct detail::Impl;
    PhysicsSystem* system_ = nullptr;  // set while queued or in the physics world
    detail::RigidRec* rec_ = nullptr;
    bool queued_ = false;  // enabled, waiting to be put in at the next step or query

    // Waiting for the next step.
    Vec3 pendingForce_{0.0f}, pendingTorque_{0.0f};            // applied over the step
    Vec3 pendingAccel_{0.0f}, pendingAngularAccel_{0.0f};      // applied over the step
    Vec3 pendingImpulse_{0.0f}, pendingAngularImpulse_{0.0f};  // at the start of the step
    Vec3 pendingDv_{0.0f}, pendingDw_{0.0f};                   // at the start of the step
    bool hasMoveTarget_ = false, hasRotateTarget_ = false;
    Vec3 moveTarget_{0.0f};
    Quat rotateTarget_{1.0f, 0.0f, 0.0f, 0.0f};
    // Kept while the body is not in a physics world.
    Vec3 velocity_{0.0f}, angularVelocity_{0.0f};
};

}  // namespace engine
