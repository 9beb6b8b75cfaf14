/*
 * Passes each query to the NavigationSystem that is current at the moment of the call, so no
 * pointer outlives a change of world. Without a system the functions answer for themselves and
 * overwrite the caller's results, so nothing from an earlier query is left behind.
 */
#include "platform/nav/nav_mesh.h"

#include "platform/nav/navigation_system.h"

namespace engine {

bool NavMesh::HasMesh() {
    auto* nav = NavigationSystem::Current();
    return nav && nav->hasMesh();
}

bool NavMesh::SamplePosition(const Vec3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    if (auto* nav = NavigationSystem::Current()) return nav->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
    hit = NavMeshHit{};
    return false;
}

bool NavMesh::CalculatePath(const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path) {
    if (auto* nav = NavigationSystem::Current()) return nav->CalculatePath(source, target, areaMask, path);
    path.ClearCorners();
    return false;
}

bool NavMesh::Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask) {
    if (auto* nav = NavigationSystem::Current()) return nav->Raycast(source, target, hit, areaMask);
    hit = NavMeshHit{};
    // True means blocked here, so having no system counts as being stopped at the start, not as a
    // clear way.
    hit.position = source;
    hit.hit = true;
    return true;
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    auto* nav = NavigationSystem::Current();
    return nav ? nav->CalculateTriangulation() : NavMeshTriangulation{};
}

}  // namespace engine
