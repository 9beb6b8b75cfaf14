/*
 * Checks the geometry of the built-in unit meshes and the way a capsule is put together from them.
 * The first test measures the bounds of each shape at both detail levels, then goes through its
 * triangles to see that winding and normals agree. The second reads scale and offset straight from
 * the matrices SplitCapsule returns, which place unit spheres and a unit cylinder inside a capsule
 * one unit high.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/shape_mesh.h"

namespace {

using namespace engine;
using namespace engine::render;

// The renderer culls back faces, so a triangle turned the wrong way is a hole in the shape.
TEST(ShapeMesh, EveryShapeFillsTheUnitCubeWithOutwardFaces) {
    for (Shape s : {Shape::Box, Shape::Sphere, Shape::Cylinder, Shape::Plane, Shape::Cone})
        for (bool coarse : {false, true}) {
            const MeshData m = BuildUnitMesh(s, coarse);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (const MeshVertex& v : m.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            }
            const float thickness = s == Shape::Plane ? 0.0f : 1.0f;
            EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-3f) << static_cast<int>(s);
            EXPECT_NEAR(hi.y - lo.y, thickness, 1e-3f) << static_cast<int>(s);
            // Looser than x, since a ring of straight segments can miss the z extreme: 18 sides
            // starting on the x axis would reach sin 80° = 0.985 of the full depth.
            EXPECT_NEAR(hi.z - lo.z, 1.0f, 2e-2f) << static_cast<int>(s);
            EXPECT_NEAR(hi.y + lo.y, 0.0f, 1e-3f) << "centred";
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                                 &c = m.vertices[m.indices[i + 2]];
                const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                // A triangle with two corners in one place has no area and so no direction to
                // test.
                if (glm::length(face) < 1e-9f) continue;
                // The cross product follows the index order, so a positive dot product means the
                // winding faces the same way as the normals.
                EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f)
                    << "shape " << static_cast<int>(s) << " triangle " << i / 3;
                const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
                // With the shape centred on the origin, a triangle's centre also points outward.
                // The plane runs through the origin and has no inside to face away from.
                if (s != Shape::Plane) {
                    EXPECT_GE(glm::dot(face, centre), -1e-6f) << "faces away from the middle";
                }
            }
            if (coarse && s == Shape::Sphere) {
                EXPECT_LT(m.vertices.size(), BuildUnitMesh(s, false).vertices.size());
            }
        }
}

// A capsule's parts cover its height exactly, with round ends whatever its proportions.
TEST(ShapeMesh, CapsulePartsKeepTheEndsRound) {
    struct Case {
        glm::vec3 scale;
        bool cylinder;
    };
    for (const Case& c : {Case{{1, 2, 1}, true}, Case{{0.9f, 1.6f, 0.9f}, true}, Case{{2, 1, 2}, false},
                          Case{{1, 1, 1}, false}, Case{{0.5f, 4, 0.8f}, true}}) {
        // For scale (0.5, 4, 0.8) the diameter is 0.5, so a cap's y scale is 0.5 / 4 = 0.125, its
        // middle 0.5 - 0.0625 = 0.4375, and the cylinder's y scale 0.875.
        const CapsuleParts p = SplitCapsule(c.scale);
        EXPECT_EQ(p.hasCylinder, c.cylinder);
        const float radius = 0.5f * std::min(c.scale.x, c.scale.z);
        // Heights in world units: an end sphere's height is the capsule's diameter.
        const float capHeight = p.top[1][1] * c.scale.y;
        // A squat capsule cannot have round ends: at (2, 1, 2) the diameter of 2 exceeds the
        // height of 1.
        if (c.cylinder) {
            EXPECT_NEAR(capHeight, 2 * radius, 1e-4f);
        }
        const float topEdge = p.top[3][1] + p.top[1][1] * 0.5f;
        const float bottomEdge = p.bottom[3][1] - p.bottom[1][1] * 0.5f;
        EXPECT_NEAR(topEdge, 0.5f, 1e-5f);
        EXPECT_NEAR(bottomEdge, -0.5f, 1e-5f);
        if (c.cylinder) {
            EXPECT_NEAR(p.cylinder[1][1] * 0.5f, p.top[3][1], 1e-5f) << "the cylinder ends at the spheres' middles";
        }
    }
}

}  // namespace
