/*
 * Builds vertex and index lists for the unit shapes and the part matrices of a capsule. The shape
 * builders append vertices through Add and join them through Tri, which reads the stored normals
 * to settle the winding, so vertices must be added before the triangles that use them.
 * BuildUnitMesh picks the builder and the level of detail. SplitCapsule makes no mesh: it returns
 * matrices that place a unit cylinder and two unit spheres.
 */
#include "platform/render/shape_mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979f;

// Sides around the round shapes, and rings from pole to pole of the sphere.
struct Detail {
    int segments, rings;
};
constexpr Detail kFine{20, 12};
constexpr Detail kCoarse{12, 6};  // sides in fours, so the shape still reaches the cube's faces

// Normalizes the normal, so callers may pass any non-zero direction, as Cone does. Indices are 16
// bits wide; the largest mesh here, the fine sphere, has 13 rows of 21 vertices, 273 in all.
uint16_t Add(MeshData& m, glm::vec3 p, glm::vec3 n) {
    m.vertices.push_back({p, glm::normalize(n)});
    return static_cast<uint16_t>(m.vertices.size() - 1);
}

// Each triangle is turned to face away from the inside, whatever order it was made in.
void Tri(MeshData& m, uint16_t a, uint16_t b, uint16_t c) {
    const auto& A = m.vertices[a];
    const auto& B = m.vertices[b];
    const auto& C = m.vertices[c];
    const glm::vec3 face = glm::cross(B.position - A.position, C.position - A.position);
    const glm::vec3 outward = A.normal + B.normal + C.normal;
    if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Takes the centre c and the half edges u and v. Each call adds four vertices of its own, so
// neighbouring faces of Box keep separate normals and a sharp edge.
void Quad(MeshData& m, glm::vec3 c, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
    const uint16_t a = Add(m, c - u - v, n), b = Add(m, c + u - v, n), d = Add(m, c + u + v, n),
                   e = Add(m, c - u + v, n);
    Tri(m, a, b, d);
    Tri(m, a, d, e);
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    Quad(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
    Quad(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0}, {-1, 0, 0});
    Quad(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    Quad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, {0, -1, 0});
    Quad(m, {0, 0, h}, {h, 0, 0}, {0, h, 0}, {0, 0, 1});
    Quad(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    return m;
}

MeshData Plane() {
    MeshData m;
    Quad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
    return m;
}

MeshData Sphere(Detail detail) {
    MeshData m;
    const int rings = detail.rings, segments = detail.segments;
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * r / rings;
        // Runs to segments inclusive, repeating the first column at the end, so the faces need no
        // wrap-around index. With 20 segments a row holds 21 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * kPi * s / segments;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            Add(m, n * 0.5f, n);
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<uint16_t>(r * row + s), b = static_cast<uint16_t>(a + 1),
                       c = static_cast<uint16_t>(a + row), d = static_cast<uint16_t>(c + 1);
            // At the top pole a and b are the same point, and at the bottom pole c and d are, so
            // the triangle that would have no area is left out. The fine sphere gets 20 * (2 * 12
            // - 2) = 440 triangles.
            if (r > 0) Tri(m, a, b, d);
            if (r < rings - 1) Tri(m, a, d, c);
        }
    return m;
}

void Disc(MeshData& m, float y, float radius, glm::vec3 n, int segments) {
    // The cap gets its own centre and rim vertices with the flat normal; sharing those of the side
    // would shade the edge as if it were round.
    const uint16_t centre = Add(m, {0, y, 0}, n);
    const auto first = static_cast<uint16_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float t = 2.0f * kPi * s / segments;
        Add(m, {radius * std::cos(t), y, radius * std::sin(t)}, n);
    }
    for (int s = 0; s < segments; ++s)
        Tri(m, centre, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + s + 1));
}

MeshData Cylinder(Detail d) {
    MeshData m;
    const int segments = d.segments;
    const auto first = static_cast<uint16_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float t = 2.0f * kPi * s / segments;
        const glm::vec3 n(std::cos(t), 0, std::sin(t));
        Add(m, {0.5f * n.x, -0.5f, 0.5f * n.z}, n);
        Add(m, {0.5f * n.x, 0.5f, 0.5f * n.z}, n);
    }
    for (int s = 0; s < segments; ++s) {
        // Vertices lie in pairs, bottom at even and top at odd offsets, so a and a + 1 are one
        // upright edge and a + 2 and a + 3 the next.
        const auto a = static_cast<uint16_t>(first + 2 * s);
        Tri(m, a, static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 3));
        Tri(m, a, static_cast<uint16_t>(a + 3), static_cast<uint16_t>(a + 1));
    }
    Disc(m, 0.5f, 0.5f, {0, 1, 0}, segments);
    Disc(m, -0.5f, 0.5f, {0, -1, 0}, segments);
    return m;
}

MeshData Cone(Detail d) {
    MeshData m;
    const int segments = d.segments;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const float up = 0.5f;
    for (int s = 0; s < segments; ++s) {
        const float t0 = 2.0f * kPi * s / segments, t1 = 2.0f * kPi * (s + 1) / segments;
        const float tm = (t0 + t1) * 0.5f;
        const uint16_t a = Add(m, {0.5f * std::cos(t0), -0.5f, 0.5f * std::sin(t0)}, {std::cos(t0), up, std::sin(t0)});
        const uint16_t b = Add(m, {0.5f * std::cos(t1), -0.5f, 0.5f * std::sin(t1)}, {std::cos(t1), up, std::sin(t1)});
        // Each segment has its own tip vertex with the normal of the segment's middle angle, as a
        // single shared tip could lean to one side only.
        const uint16_t tip = Add(m, {0, 0.5f, 0}, {std::cos(tm), up, std::sin(tm)});
        Tri(m, a, b, tip);
    }
    Disc(m, -0.5f, 0.5f, {0, -1, 0}, segments);
    return m;
}

}  // namespace

MeshData BuildUnitMesh(Shape shape, bool coarse) {
    const Detail d = coarse ? kCoarse : kFine;
    switch (shape) {
        case Shape::Box: return Box();
        case Shape::Sphere: return Sphere(d);
        case Shape::Cylinder: return Cylinder(d);
        case Shape::Plane: return Plane();
        case Shape::Cone: return Cone(d);
        case Shape::Capsule: return Cylinder(d);  // drawn through SplitCapsule instead
    }
    // Reached only by a value outside the enumerators.
    return Box();
}

CapsuleParts SplitCapsule(glm::vec3 s) {
    CapsuleParts p;
    // Keeps the division below finite for a height of zero.
    const float sy = std::max(s.y, 1e-6f);
    const float radius = 0.5f * std::min(std::abs(s.x), std::abs(s.z));  // in world units
    const float half = 0.5f * sy;
    // In the unit cube: the end spheres' height, and where their centres sit.
    const float capHeight = std::min(1.0f, 2.0f * radius / sy);
    const float centre = 0.5f - capHeight * 0.5f;
    // The scale acts first and the shift second, so centre is not itself scaled.
    p.top = glm::translate(glm::mat4(1.0f), {0, centre, 0}) * glm::scale(glm::mat4(1.0f), {1, capHeight, 1});
    p.bottom = glm::translate(glm::mat4(1.0f), {0, -centre, 0}) * glm::scale(glm::mat4(1.0f), {1, capHeight, 1});
    // When the capsule is no taller than wide, capHeight is 1 and centre 0: both spheres coincide
    // and no cylinder is left to draw.
    if (half > radius) {
        p.hasCylinder = true;
        p.cylinder = glm::scale(glm::mat4(1.0f), {1, 2.0f * centre, 1});
    }
    return p;
}

}  // namespace engine::render
