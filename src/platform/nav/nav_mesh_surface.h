// Loads a baked navigation mesh into its world while enabled. The mesh comes from the
// shared NavMeshCache under `key` (the scene's name when empty), baked there from `geometry`
// and `settings` if the scene's preparation did not already do it on the loading thread:
//
//   def.prepare = [] { NavMeshCache::Shared().GetOrBake("Game", GameGeometry(), {}); };
//
// Only one surface's mesh is in use at a time: the one enabled last (see NavigationSystem).
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/nav/nav_bake.h"
#include "platform/nav/nav_geometry.h"

namespace engine {

class NavMeshSurface : public Component {
    COMPONENT(NavMeshSurface)
public:
    std::string key;
    NavGeometry geometry;
    NavBakeSettings settings;
    // The mesh in use. Set it before the surface is enabled to use a mesh baked elsewhere;
    // otherwise it is filled from the cache when the surface is enabled.
    std::shared_ptr<const NavMeshData> navMeshData;

    // Bakes the geometry again now, keeps the result in the cache and, if the surface is
    // enabled, loads it. False (with a log line) when the bake fails.
    bool BuildNavMesh();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string CacheKey() const;
    bool Load();
};

}  // namespace engine
