// People walking about a level layout: waypoints scattered over the navigation mesh at start,
// one civilian placed on each, and each civilian sent to a random waypoint again and again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"

namespace engine {
class NavMeshAgent;
class NavMeshSurface;
struct NavMeshTriangulation;
}  // namespace engine

class CiviliansManager : public engine::Component {
    COMPONENT(CiviliansManager)
public:
    std::vector<engine::Template> civilianPrefab;           // each carries a navigation mover
    engine::Handle<engine::NavMeshSurface> navMeshSurface;  // only tested for presence
    int32_t numCivilians = 5;                               // waypoints, and civilians
    float minWalkDelay = 2.0f;                              // seconds between two walks
    float maxWalkDelay = 5.0f;
    std::vector<engine::Vec3> waypoints;  // made at start

    void Start() override;
    void GenerateWaypoints();
    engine::Vec3 GetRandomPointOnNavMesh(const engine::NavMeshTriangulation& navMeshData);
    void SpawnCivilians();
    engine::Vec3 GetRandomWaypoint();
    engine::Routine WalkRandomly(engine::Handle<engine::NavMeshAgent> agent);
};
