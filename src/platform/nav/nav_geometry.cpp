/*
 * Builds up a triangle soup from simple shapes. The shapes come down to quads, which AddQuad
 * splits into triangles for AddTriangle, while Append copies another soup's arrays directly. Both
 * routes keep the three arrays in step: three indices and one area per triangle. Validate checks
 * this again, since the arrays are public.
 */
#include "platform/nav/nav_geometry.h"

#include <cmath>

namespace engine {
namespace {

// Appends a quad as two triangles, wound so their normal points along `outward`.
void AddQuad(NavGeometry& g, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, const Vec3& outward, uint8_t area) {
    // Exchanging the second and fourth corners reverses the winding and keeps the same rectangle,
    // so callers may list corners in either direction.
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), outward) < 0.0f) std::swap(p1, p3);
    g.AddTriangle(p0, p1, p2, area);
    g.AddTriangle(p0, p2, p3, area);
}

}  // namespace

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, uint8_t area) {
    // Each triangle brings its own three vertices, even where it shares corners with a neighbour.
    int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
    areas.push_back(area);
}

void NavGeometry::AddGround(const Vec3& center, float sizeX, float sizeZ, uint8_t area) {
    float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
    AddQuad(*this, center + Vec3(-hx, 0, -hz), center + Vec3(-hx, 0, hz), center + Vec3(hx, 0, hz),
            center + Vec3(hx, 0, -hz), Vec3(0, 1, 0), area);
}

void NavGeometry::AddBox(const Vec3& center, const Vec3& size, float yawDegrees, uint8_t area) {
    Quat q = glm::angleAxis(glm::radians(yawDegrees), Vec3(0, 1, 0));
    Vec3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) { return center + q * Vec3(sx * h.x, sy * h.y, sz * h.z); };
    // Each face: its outward axis and the four corners around it.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n(0.0f);
            n[axis] = side;
            Vec3 c[4];
            // Walks round the face's corners in order: (-1,-1), (-1,1), (1,1), (1,-1).
            const float u[4] = {-1, -1, 1, 1}, v[4] = {-1, 1, 1, -1};
            for (int k = 0; k < 4; ++k) {
                Vec3 s(0.0f);
                s[axis] = side;
                // The two other axes follow cyclically: for axis 1 (y), u goes to z and v to x.
                // Opposite faces get the same walk, so one of them is wound inwards until AddQuad
                // turns it.
                s[(axis + 1) % 3] = u[k];
                s[(axis + 2) % 3] = v[k];
                c[k] = corner(s.x, s.y, s.z);
            }
            // The normal is turned with the corners, or AddQuad would compare against the wrong
            // direction.
            AddQuad(*this, c[0], c[1], c[2], c[3], q * n, area);
        }
    }
}

void NavGeometry::AddObstacle(const Vec3& center, const Vec3& size, float yawDegrees) {
    AddBox(center, size, yawDegrees, kNavNotWalkable);
}

void NavGeometry::AddWall(const Vec3& from, const Vec3& to, float height, float thickness) {
    Vec3 d = to - from;
    d.y = 0.0f;
    float length = std::sqrt(d.x * d.x + d.z * d.z);
    // A wall from (0, 0, 0) to (3, 0, 4) is 5 long with a yaw of atan2(3, 4), about 36.9 degrees.
    float yaw = glm::degrees(std::atan2(d.x, d.z));  // the box's z runs along the wall
    Vec3 mid = (from + to) * 0.5f;
    // The wall stands level on the lower end: ends at y 0 and 1 with height 3 give a centre at
    // 1.5, so it spans 0 to 3.
    mid.y = std::min(from.y, to.y) + height * 0.5f;
    AddObstacle(mid, Vec3(thickness, height, length), yaw);
}

void NavGeometry::Append(const NavGeometry& other, const Vec3& offset) {
    int base = static_cast<int>(vertices.size());
    for (const Vec3& v : other.vertices) vertices.push_back(v + offset);
    // The other soup counts its vertices from 0, so with 6 vertices already here its index 2
    // becomes 8.
    for (int i : other.indices) indices.push_back(base + i);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

// Reports the first problem found. A soup with nothing in it passes, and Bake handles that case
// itself.
std::string NavGeometry::Validate() const {
    if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    if (areas.size() != indices.size() / 3)
        return std::to_string(areas.size()) + " areas for " + std::to_string(indices.size() / 3) + " triangles";
    for (const Vec3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not a finite number";
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size())
            return "index " + std::to_string(i) + " is outside the " + std::to_string(vertices.size()) + " vertices";
    for (uint8_t a : areas)
        if (a >= kNavMaxAreas) return "area " + std::to_string(a) + " is not below " + std::to_string(kNavMaxAreas);
    return {};
}

}  // namespace engine
