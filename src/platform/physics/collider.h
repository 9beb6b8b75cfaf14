// Colliders: the shapes a scene object occupies for ray casts, overlaps, triggers and contacts.
// A collider follows its object's world position, rotation and scale at every physics step. It
// is in the physics world while it is enabled on an active object; disabling, deactivating or
// destroying takes it out.
//
// A collider belongs to the nearest Rigidbody on its object or above it (its attached body):
// solid colliders become that body's shape, triggers ride along with it. Colliders without a
// body are static: they may still be moved by their transform, but two static colliders never
// touch each other.
//
// Shape fields (size, radius, height, direction, center, isTrigger) may be changed at any time;
// the change takes effect at the next physics step.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

namespace detail {
struct ColliderRec;
struct Impl;
}  // namespace detail

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const;
    bool Intersects(const Bounds& other) const;
};

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports who is inside it and takes no part in contacts.
    bool isTrigger = false;
    // Offset of the shape in the object's local space (scaled with the object).
    Vec3 center{0.0f};

    // The body this collider moves with, or null for a static collider (also null while the
    // collider is out of the physics world).
    Rigidbody* attachedRigidbody() const;
    // The world box around the shape as of the last physics step (or as placed when enabled);
    // an empty box at the object's position while out of the physics world.
    Bounds bounds() const;

    // What the physics layer needs to build the shape.
    enum class ShapeKind { Box, Sphere, Capsule };
    struct ShapeDesc {
        ShapeKind kind = ShapeKind::Box;
        Vec3 size{1.0f};      // box: full size
        float radius = 0.5f;  // sphere, capsule
        float height = 2.0f;  // capsule: end to end, caps included
        int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
        bool operator==(const ShapeDesc&) const = default;
    };
    virtual ShapeDesc shapeDesc() const = 0;

    // Taking part in the physics world; derived colliders keep these.
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    // A collider that moves itself by code (a character controller) counts as a kinematic body
    // for trigger and contact events, and pushes dynamic bodies.
    bool movesAsKinematicBody_ = false;

private:
    friend class PhysicsSystem;
    friend struct detail::Impl;
    friend class CharacterController;
    PhysicsSystem* system_ = nullptr;  // set while queued or in the physics world
    detail::ColliderRec* rec_ = nullptr;
    bool queued_ = false;  // enabled, waiting to be put in at the next step or query
};

class BoxCollider : public Collider {
    COMPONENT(BoxCollider)
public:
    Vec3 size{1.0f};
    ShapeDesc shapeDesc() const override;
};

class SphereCollider : public Collider {
    COMPONENT(SphereCollider)
public:
    float radius = 0.5f;  // scaled by the largest axis of the object's scale
    ShapeDesc shapeDesc() const override;
};

class CapsuleCollider : public Collider {
    COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; below 2 * radius the capsule is a sphere
    int direction = 1;    // axis of the capsule: 0 x, 1 y, 2 z
    ShapeDesc shapeDesc() const override;
};

// One point of a contact between two colliders.
struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};        // points from the other collider towards this one
    float separation = 0.0f;  // negative when the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact as seen by one side; `collider`, `gameObject` and `rigidbody` are the other side's.
// Valid during the call it is passed to.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other side's body, if any
    Transform* transform = nullptr;
    Vec3 relativeVelocity{0.0f};  // other side's velocity minus this side's, before the contact
    Vec3 impulse{0.0f};           // total impulse the step applied to resolve the contact
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
