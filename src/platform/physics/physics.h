// Physics queries and settings of the current world. Each call goes to the world's
// PhysicsSystem; without one, queries find nothing and settings are ignored.
//
// Layers: every scene object has a layer 0..31 (GameObject::layer); a layer mask has bit n set
// for layer n. Queries see only colliders whose object's layer is in the mask. Layer 2 is the
// "ignore ray casts" layer, left out of the default ray cast mask.
//
// Queries see colliders where the last physics step (or their enabling) placed them; call
// SyncTransforms first to see transforms moved since then.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/transform.h"

namespace engine {

class Collider;
class GameObject;
class PhysicsSystem;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the collider's attached body, if any
    GameObject* gameObject = nullptr;  // the collider's object
    Transform* transform = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // surface normal at the hit, facing the ray
    float distance = 0.0f;
};

class Physics {
public:
    static constexpr int32_t kIgnoreRaycastLayer = 2;
    static constexpr int32_t kAllLayers = ~0;
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static PhysicsSystem* system();  // of the current world, or null

    // The nearest collider along the ray within maxDistance. A collider the ray starts inside
    // is not hit.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The nearest collider along the ray whose object `stops` the ray; the others are passed
    // through. One walk along the ray, where RaycastAll would list and sort every hit.
    using RayStop = std::function<bool(const GameObject& hit)>;
    static bool RaycastUntil(const Vec3& origin, const Vec3& direction, const RayStop& stops, RaycastHit& hit,
                             float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                              int32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The first collider a sphere of `radius` meets when swept along the ray. Colliders the
    // sphere already overlaps where it starts may be reported at distance 0.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           int32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere (box), in creation order of the colliders.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                             const Quat& orientation = Quat(1, 0, 0, 0), int32_t layerMask = kAllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vec3& center, float radius, int32_t layerMask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The collision matrix: whether objects on two layers touch (and raise events) at all.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);
    // What UseGlobal means for queries; true by default.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Brings every collider and body up to its transform now rather than at the next step.
    static void SyncTransforms();
};

}  // namespace engine
