// Queries on the navigation mesh of the current world (the one its active NavMeshSurface
// loaded). Main thread only. With no mesh loaded every query fails.
#pragma once

#include <vector>

#include "platform/core/transform.h"

namespace engine {

struct NavMeshHit {
    Vec3 position{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    int mask = 0;  // the area bit of the polygon found
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
public:
    std::vector<Vec3> corners;  // start, each turn, end
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

// The mesh as triangles, for drawing and for picking random points on it.
struct NavMeshTriangulation {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle
    std::vector<int> areas;    // one per triangle
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    static bool HasMesh();
    // The nearest point of the mesh within `maxDistance` of `sourcePosition`.
    static bool SamplePosition(const Vec3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
    // A path over the mesh between two points near it; true for a complete path and for a
    // partial one that ends as close to `target` as the mesh allows.
    static bool CalculatePath(const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path);
    static bool CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path) {
        return CalculatePath(source, target, AllAreas, path);
    }
    // Walks the mesh surface from `source` towards `target`; true when an edge of the mesh
    // stops it first (`hit` then holds where, and the edge's normal).
    static bool Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask = AllAreas);
    static NavMeshTriangulation CalculateTriangulation();
};

}  // namespace engine
