// The world's physics: a Bullet world holding the enabled colliders and bodies, stepped at the
// world's fixed steps. Whoever builds the world adds it (world.AddSystem<PhysicsSystem>()); it
// takes in colliders and bodies that were enabled before it existed. A collider or body that
// is enabled joins at the next step or query (so fields set right after AddComponent count);
// one that is disabled leaves at once.
//
// One fixed step:
//   1. colliders and kinematic bodies are brought to their transforms (only the ones that
//      moved or changed are touched); shapes are rebuilt only when a size, scale or the set
//      of colliders of a body changed; a transform moved under a dynamic body places it there;
//   2. Bullet steps once by the fixed time (no further sub-steps);
//   3. dynamic bodies that moved write their position and rotation back to their transforms;
//   4. trigger and contact events are sent.
//
// Events. A pair of colliders raises events only when at least one of them has a Rigidbody
// (a kinematic one counts, and so does a CharacterController) and their layers collide.
//   - Triggers (either collider a trigger): OnTriggerEnter on the step the two start to
//     overlap, OnTriggerStay on each later step while they overlap, OnTriggerExit once on the
//     step after they stop overlapping or one of them is disabled or deactivated. A destroyed
//     collider sends no exit to anyone, and no event ever names a destroyed collider.
//   - Contacts (both solid): OnCollisionEnter once when two colliders come into contact; it
//     needs a dynamic body on one side unless reportKinematicContacts is set.
// Each event goes to every component of the collider's object and, for a collider on a child
// of its body's object, also to the components of the body's object; both sides of a pair
// hear of it. Disabled components hear events too, so that they can switch themselves on.
// Order: exits, enters, stays, then contacts; within each, pairs by the creation order of
// their colliders, the older collider's side first. Events are sent after the whole step, so
// handlers may move, enable, disable or destroy anything.
//
// A dynamic body's contacts and overlaps are found where it stood at the start of the step,
// so they show up one step after the move that made them; colliders placed by their transform
// are seen at once. Two solid colliders with no dynamic body between them are not tested
// against each other at all (nothing would be pushed and nothing reported).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/system.h"
#include "platform/physics/physics.h"

namespace engine {

class Collider;
class Rigidbody;
class World;

class PhysicsSystem : public System {
public:
    PhysicsSystem();  // for the current world
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void FixedStep(float dt) override;

    // Queries; see Physics for what they do.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance, int32_t layerMask,
                 QueryTriggerInteraction triggers);
    bool RaycastUntil(const Vec3& origin, const Vec3& direction, const Physics::RayStop& stops, RaycastHit* hit,
                      float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int32_t layerMask,
                                       QueryTriggerInteraction triggers);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit, float maxDistance,
                    int32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int32_t layerMask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                      int32_t layerMask, QueryTriggerInteraction triggers);

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    Vec3 gravity() const;
    void SetGravity(const Vec3& g);
    bool queriesHitTriggers = true;
    // Also send OnCollisionEnter for contacts between kinematic bodies (or a kinematic body
    // and a static collider).
    bool reportKinematicContacts = false;
    void SyncTransforms();

    // Counts, for tests and the inspector.
    size_t colliderCount() const;
    size_t bodyCount() const;

private:
    struct Impl;
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
