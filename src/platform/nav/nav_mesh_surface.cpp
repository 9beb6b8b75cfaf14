/*
 * Takes a mesh from the shared cache, unless one was set beforehand, and lists it with the world's
 * NavigationSystem while the component is enabled. BuildNavMesh swaps the mesh only after a good
 * bake, so a failed one leaves the mesh in use as it was.
 */
#include "platform/nav/nav_mesh_surface.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/navigation_system.h"

namespace engine {

std::string NavMeshSurface::CacheKey() const {
    if (!key.empty()) return key;
    Scene* s = gameObject()->scene();
    return s ? s->name() : std::string();
}

bool NavMeshSurface::Load() {
    if (!navMeshData->ok()) {
        Log("NavMeshSurface '" + CacheKey() + "': the navigation mesh bake failed: " + navMeshData->error);
        return false;
    }
    NavigationSystem::Of(*gameObject()->world())->AddSurface(this, navMeshData);
    return true;
}

void NavMeshSurface::OnEnable() {
    if (!navMeshData) navMeshData = NavMeshCache::Shared().GetOrBake(CacheKey(), geometry, settings);
    Load();
}

void NavMeshSurface::OnDisable() {
    // GetSystem instead of Of, so that disabling does not create a system only to remove a surface
    // from it.
    if (auto* nav = gameObject()->world()->GetSystem<NavigationSystem>()) nav->RemoveSurface(this);
}

bool NavMeshSurface::BuildNavMesh() {
    auto data = NavMeshCache::Shared().Rebake(CacheKey(), geometry, settings);
    if (!data->ok()) {
        Log("NavMeshSurface '" + CacheKey() + "': the navigation mesh bake failed: " + data->error);
        return false;
    }
    navMeshData = std::move(data);
    // A disabled surface reports success without loading; OnEnable loads the new mesh later.
    return !isActiveAndEnabled() || Load();
}

REFLECT(NavMeshSurface) { (void)r; }

}  // namespace engine
