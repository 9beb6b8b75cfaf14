/*
 * Scatters points over the navigation mesh, puts a character on each and keeps those with an agent
 * walking between them. Start fills waypoints first because SpawnCivilians takes both its count
 * and its positions from that list, and does nothing when it is empty. Each agent then gets its
 * own WalkRandomly routine, which draws destinations from the same list until the agent is gone.
 */
#include "level/civilians_manager.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"

namespace {
// Bounds the search, so a mesh on which no candidate is accepted ends in a log line instead of an
// endless loop.
constexpr int kPointTries = 100;
constexpr float kPointSnap = 0.1f;  // a candidate this close to the mesh counts as on it
constexpr float kCivilianStoppingDistance = 0.2f;
}  // namespace

void CiviliansManager::Start() {
    GenerateWaypoints();
    SpawnCivilians();
}

// Both early returns leave waypoints as it was, so points already in the list would still be used
// by SpawnCivilians.
void CiviliansManager::GenerateWaypoints() {
    if (!navMeshSurface) {
        engine::Log("NavMeshSurface component is missing. Make sure it is assigned in the inspector.");
        return;
    }
    const engine::NavMeshTriangulation navMeshData = engine::NavMesh::CalculateTriangulation();
    if (navMeshData.vertices.empty()) {
        engine::Log("NavMesh data is missing. Make sure the NavMesh has been baked.");
        return;
    }
    // A negative count becomes zero before the cast, which would otherwise turn it into a huge
    // size.
    waypoints.assign(static_cast<size_t>(numCivilians > 0 ? numCivilians : 0), engine::Vec3(0.0f));
    for (size_t i = 0; i < waypoints.size(); ++i) {
        engine::GameObject* waypoint = engine::World::Current().CreateObject("Waypoint" + std::to_string(i + 1));
        waypoint->transform.SetPosition(GetRandomPointOnNavMesh(navMeshData));
        // The list keeps a copy of the position, so moving the waypoint object later does not move
        // the destination.
        waypoints[i] = waypoint->transform.position();
    }
}

// Draws a random triangle and a random point in it, and accepts the point only if the mesh lies
// within kPointSnap of it. A rejected try moves on to the next triangle, wrapping after the last.
// When all tries fail it returns the last point computed, or the origin if there was none.
engine::Vec3 CiviliansManager::GetRandomPointOnNavMesh(const engine::NavMeshTriangulation& navMeshData) {
    const auto& v = navMeshData.vertices;
    const auto& idx = navMeshData.indices;
    const int triangles = static_cast<int>(idx.size() / 3);
    engine::Vec3 result(0.0f);
    if (triangles > 0) {
        int triangle = engine::Random::Range(0, triangles);
        for (int attempt = 0; attempt < kPointTries; ++attempt) {
            const size_t at = static_cast<size_t>(triangle) * 3;
            const int ia = idx[at], ib = idx[at + 1], ic = idx[at + 2];
            const float r1 = engine::Random::Range(0.0f, 1.0f);
            const float r2 = engine::Random::Range(0.0f, 1.0f);
            // Indices outside the vertex list cost one try instead of reading past its end.
            const bool corners = ia >= 0 && ib >= 0 && ic >= 0 && static_cast<size_t>(ia) < v.size() &&
                                 static_cast<size_t>(ib) < v.size() && static_cast<size_t>(ic) < v.size();
            // The two numbers are weights along the edges from corner a, and a sum above 1 lies
            // beyond the opposite edge. So 0.3 and 0.5 pass, while 0.7 and 0.6 are drawn again on
            // the next triangle.
            if (corners && r1 + r2 <= 1.0f) {
                const engine::Vec3 a = v[static_cast<size_t>(ia)], b = v[static_cast<size_t>(ib)],
                                   c = v[static_cast<size_t>(ic)];
                result = a + (b - a) * r1 + (c - a) * r2;
                engine::NavMeshHit hit;
                if (engine::NavMesh::SamplePosition(result, hit, kPointSnap, engine::NavMesh::AllAreas))
                    return hit.position;
            }
            triangle = (triangle + 1) % triangles;
        }
    }
    engine::Log("Failed to find a valid random point on the NavMesh.");
    return result;
}

void CiviliansManager::SpawnCivilians() {
    if (waypoints.empty()) return;
    if (civilianPrefab.empty()) {
        engine::Log("CiviliansManager: no civilian templates are set; nobody walks here.");
        return;
    }
    const int count = static_cast<int>(civilianPrefab.size());
    for (size_t i = 0; i < waypoints.size(); ++i) {
        // The last template is never drawn (with a single one, that one is).
        const engine::Template& pick = civilianPrefab[static_cast<size_t>(engine::Random::Range(0, count - 1))];
        engine::GameObject* civilian = engine::Instantiate(pick, waypoints[i], engine::Quat(1, 0, 0, 0));
        if (!civilian) continue;
        civilian->name = "Civilian" + std::to_string(i + 1);
        engine::NavMeshAgent* agent = civilian->GetComponent<engine::NavMeshAgent>();
        // An agent on the root wins; only without one is the rest of the hierarchy searched.
        if (!agent) agent = civilian->GetComponentInChildren<engine::NavMeshAgent>(true);
        if (!agent) {
            engine::Log("CiviliansManager: '" + civilian->name + "' has no navigation mover and stays where it is.");
            continue;
        }
        agent->SetDestination(GetRandomWaypoint());
        agent->stoppingDistance = kCivilianStoppingDistance;
        // The routine runs on the manager, not on the civilian, so it does not stop by itself when
        // the civilian is destroyed.
        StartCoroutine(WalkRandomly(agent));
    }
}

// Returns the origin when there are no waypoints. The pick may be the point the civilian is
// already standing on.
engine::Vec3 CiviliansManager::GetRandomWaypoint() {
    if (waypoints.empty()) return engine::Vec3(0.0f);
    return waypoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(waypoints.size())))];
}

// Takes a handle rather than a pointer because the agent can be destroyed during a wait; the
// handle is resolved again after each one.
engine::Routine CiviliansManager::WalkRandomly(engine::Handle<engine::NavMeshAgent> agent) {
    for (;;) {
        // The next walk comes whether or not the last one arrived.
        co_await engine::WaitForSeconds{engine::Random::Range(minWalkDelay, maxWalkDelay)};
        engine::NavMeshAgent* mover = agent.get();
        if (!mover) co_return;  // the civilian is gone
        mover->SetDestination(GetRandomWaypoint());
    }
}

REFLECT(CiviliansManager) {
    r.Field("civilianPrefab", &CiviliansManager::civilianPrefab);
    r.Field("navMeshSurface", &CiviliansManager::navMeshSurface);
    r.Field("numCivilians", &CiviliansManager::numCivilians);
    r.Field("minWalkDelay", &CiviliansManager::minWalkDelay);
    r.Field("maxWalkDelay", &CiviliansManager::maxWalkDelay);
    r.Field("waypoints", &CiviliansManager::waypoints);
    r.Op("GenerateWaypoints", &CiviliansManager::GenerateWaypoints);
    r.Op("SpawnCivilians", &CiviliansManager::SpawnCivilians);
    r.Op("GetRandomWaypoint", &CiviliansManager::GetRandomWaypoint);
}
