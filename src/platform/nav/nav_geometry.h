// The static geometry a navigation mesh is baked from: a triangle soup with an area per
// triangle. A scene describes it without building its objects, so the bake can run on the
// loading thread before the scene exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/transform.h"

namespace engine {

// Area indices, as area masks count them (bit n of a mask is area n). Walkable surfaces get
// an index below kNavMaxAreas; kNavNotWalkable marks solids that block but carry no mesh.
inline constexpr uint8_t kNavWalkable = 0;
inline constexpr uint8_t kNavNotWalkable = 1;
inline constexpr uint8_t kNavJump = 2;
inline constexpr int kNavMaxAreas = 16;

struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;    // three per triangle; cross(b - a, c - a) points out of the solid
    std::vector<uint8_t> areas;  // one per triangle

    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, uint8_t area = kNavWalkable);
    // A flat rectangle facing up, centred on `center`.
    void AddGround(const Vec3& center, float sizeX, float sizeZ, uint8_t area = kNavWalkable);
    // A closed box turned `yawDegrees` about the vertical axis. Its flat top is walkable
    // (a platform) unless the area says otherwise.
    void AddBox(const Vec3& center, const Vec3& size, float yawDegrees = 0.0f, uint8_t area = kNavWalkable);
    // A box that agents walk round: solid, with no walkable top.
    void AddObstacle(const Vec3& center, const Vec3& size, float yawDegrees = 0.0f);
    // An obstacle standing on the ground between two points.
    void AddWall(const Vec3& from, const Vec3& to, float height, float thickness);
    // Appends another soup, offset by `offset`.
    void Append(const NavGeometry& other, const Vec3& offset = Vec3(0.0f));

    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    // Empty when the soup can be baked, else what is wrong with it.
    std::string Validate() const;
};

}  // namespace engine
