/*
 * Forwards static query and settings calls to the PhysicsSystem of the current world. The system
 * is looked up afresh on every call and never kept, so a change of world takes effect at the next
 * call. The Ray overloads unpack the ray and go through the origin and direction forms, which hold
 * the null check.
 */
#include "platform/physics/physics.h"

#include "platform/core/world.h"
#include "platform/physics/physics_system.h"

namespace engine {

// HasCurrent is asked first so that Current is reached only when there is a world. The result can
// still be null, which is why callers test it.
PhysicsSystem* Physics::system() { return World::HasCurrent() ? World::Current().GetSystem<PhysicsSystem>() : nullptr; }

// Without a system, hit is left as the caller had it, so read it only after a true result.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int32_t mask,
                      QueryTriggerInteraction q) {
    auto* s = system();
    return s && s->Raycast(origin, direction, &hit, maxDistance, mask, q);
}

// Passes null for the hit, for callers that need only the yes or no.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int32_t mask,
                      QueryTriggerInteraction q) {
    auto* s = system();
    return s && s->Raycast(origin, direction, nullptr, maxDistance, mask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, q);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, maxDistance, mask, q);
}

// Without a system, stops is never called and hit is not written.
bool Physics::RaycastUntil(const Vec3& origin, const Vec3& direction, const RayStop& stops, RaycastHit& hit,
                           float maxDistance, int32_t mask, QueryTriggerInteraction q) {
    auto* s = system();
    return s && s->RaycastUntil(origin, direction, stops, &hit, maxDistance, mask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int32_t mask,
                                            QueryTriggerInteraction q) {
    auto* s = system();
    return s ? s->RaycastAll(origin, direction, maxDistance, mask, q) : std::vector<RaycastHit>{};
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t mask,
                                            QueryTriggerInteraction q) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, mask, q);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         int32_t mask, QueryTriggerInteraction q) {
    auto* s = system();
    return s && s->SphereCast(origin, radius, direction, &hit, maxDistance, mask, q);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int32_t mask,
                         QueryTriggerInteraction q) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, mask, q);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int32_t mask,
                                              QueryTriggerInteraction q) {
    auto* s = system();
    return s ? s->OverlapSphere(center, radius, mask, q) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                           int32_t mask, QueryTriggerInteraction q) {
    auto* s = system();
    return s ? s->OverlapBox(center, halfExtents, orientation, mask, q) : std::vector<Collider*>{};
}

// Gathers the full overlap list just to see whether it is empty, so it costs as much as
// OverlapSphere with the same arguments.
bool Physics::CheckSphere(const Vec3& center, float radius, int32_t mask, QueryTriggerInteraction q) {
    return !OverlapSphere(center, radius, mask, q).empty();
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* s = system()) s->IgnoreLayerCollision(a, b, ignore);
}

// Without a system the answer is false, meaning the two layers are taken to collide.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    auto* s = system();
    return s && s->GetIgnoreLayerCollision(a, b);
}

// The fallback is fixed: a value given to SetGravity while there is no system is not remembered
// and does not show up here.
Vec3 Physics::gravity() {
    auto* s = system();
    return s ? s->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& g) {
    if (auto* s = system()) s->SetGravity(g);
}

// Answers true without a system, in line with the default for queries.
bool Physics::queriesHitTriggers() {
    auto* s = system();
    return !s || s->queriesHitTriggers;
}

// Written to the current world's system, so the setting does not carry over to the system of
// another world.
void Physics::SetQueriesHitTriggers(bool hit) {
    if (auto* s = system()) s->queriesHitTriggers = hit;
}

void Physics::SyncTransforms() {
    if (auto* s = system()) s->SyncTransforms();
}

}  // namespace engine
