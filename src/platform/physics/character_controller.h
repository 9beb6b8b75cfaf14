// An upright capsule moved by code rather than by forces: Move slides it along what it meets
// instead of passing through. It counts as a kinematic body, so it raises trigger and contact
// events without a Rigidbody, and dynamic bodies cannot pass through it. Gravity is the
// caller's.
#pragma once

#include <cstdint>

#include "platform/physics/collider.h"

namespace engine {

enum CollisionFlags : uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1u << 0,
    kCollidedAbove = 1u << 1,
    kCollidedBelow = 1u << 2,
};

class CharacterController : public Collider {
    COMPONENT(CharacterController)
public:
    CharacterController() { movesAsKinematicBody_ = true; }

    float radius = 0.5f;
    float height = 2.0f;       // end to end, caps included
    float skinWidth = 0.02f;   // gap kept to what the capsule touches
    float slopeLimit = 45.0f;  // degrees; a surface at most this steep is ground

    // Moves by `motion` (world units), sliding along solid colliders on layers that collide
    // with this object's; returns what was touched on the way (CollisionFlags bits).
    uint32_t Move(const Vec3& motion);
    bool isGrounded() const { return (lastFlags_ & kCollidedBelow) != 0; }
    uint32_t collisionFlags() const { return lastFlags_; }
    // The motion of the last Move divided by the frame time of the step it ran in.
    Vec3 velocity() const { return velocity_; }

    ShapeDesc shapeDesc() const override;

private:
    uint32_t lastFlags_ = kCollidedNone;
    Vec3 velocity_{0.0f};
};

}  // namespace engine
