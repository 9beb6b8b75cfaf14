/*
 * Checks the navigation mesh queries against small worlds whose geometry is known, so that
 * expected positions, lengths and areas can be worked out by hand. Each test builds its world
 * first and then asks through static NavMesh calls, which answer from whichever enabled surface is
 * current rather than from an object passed in. The worlds therefore have to stay in scope while
 * they are queried. Comparisons leave room for the coarseness of the bake, and results are often
 * reused between calls to show that a failed query overwrites the earlier answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nav_fixture.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh.h"

using namespace engine;
using nav_testing::CrossesBlock;
using nav_testing::InsideBlock;
using nav_testing::NavWorld;

namespace {

// Adds up the legs between neighbouring corners. Starting at index 1 makes a path with no corners
// or a single one come out as 0 instead of reading before the start.
float PathLength(const NavMeshPath& p) {
    float d = 0.0f;
    for (size_t i = 1; i < p.corners.size(); ++i) d += glm::distance(p.corners[i - 1], p.corners[i]);
    return d;
}

}  // namespace

TEST(NavMeshQueries, SamplePositionSnapsWithinTheDistanceOnly) {
    NavWorld w;
    ASSERT_TRUE(NavMesh::HasMesh());
    struct Case {
        const char* what;
        Vec3 point;
        float maxDistance;
        bool found;
        Vec3 expected;  // checked when found
    };
    // The mesh keeps an agent radius (0.5) from the ground's edge and the block's sides.
    const Case cases[] = {
        {"on the mesh", {10, 0, 10}, 0.5f, true, {10, 0, 10}},
        {"above the mesh", {10, 1.2f, 10}, 1.5f, true, {10, 0, 10}},
        {"too far above", {10, 3.0f, 10}, 1.5f, false, {}},
        {"past the edge, in reach", {21.0f, 0, 5}, 2.0f, true, {19.5f, 0, 5}},
        {"past the edge, out of reach", {21.0f, 0, 5}, 1.0f, false, {}},
        {"inside the block, in reach", {0, 0, 2.5f}, 2.0f, true, {0, 0, 3.5f}},
        {"inside the block, out of reach", {0, 0, 0}, 2.0f, false, {}},
        {"far away, huge reach", {500, 0, 0}, 1e6f, true, {19.5f, 0, 0}},
        {"no distance", {10, 0, 10}, 0.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        // The limit applies to the straight distance from the query point, height included: 1.2
        // above the mesh is found with a reach of 1.5, while 3.0 above is not.
        bool found = NavMesh::SamplePosition(c.point, hit, c.maxDistance);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (found) {
            EXPECT_NEAR(hit.position.x, c.expected.x, 0.35f);
            EXPECT_NEAR(hit.position.y, c.expected.y, 0.25f);
            EXPECT_NEAR(hit.position.z, c.expected.z, 0.35f);
            // The distance is measured to the snapped position the query returned, not to the
            // ideal one in the table, so it can be held to a much tighter tolerance than the
            // coordinates.
            EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f);
            EXPECT_LE(hit.distance, c.maxDistance);
            EXPECT_EQ(hit.mask, 1 << kNavWalkable);
        }
    }
}

TEST(NavMeshQueries, PathGoesRoundTheBlock) {
    NavWorld w;
    // The ends are shifted to opposite sides of z = 0, which makes the ways round the two sides of
    // the block equally long, so either one satisfies the length check below.
    const Vec3 from(-10, 0, 0.5f), to(10, 0, -0.5f);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the block";
    EXPECT_NEAR(glm::distance(path.corners.front(), from), 0.0f, 0.3f);
    EXPECT_NEAR(glm::distance(path.corners.back(), to), 0.0f, 0.3f);
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(CrossesBlock(path.corners[i - 1], path.corners[i])) << "leg " << i << " cuts through the block";
    // Round one side, past two corners of the block grown by the agent radius.
    float shortest = glm::distance(from, Vec3(-3.5f, 0, 3.5f)) + 7.0f + glm::distance(Vec3(3.5f, 0, 3.5f), to);
    // The legs are about 7.16, 7 and 7.63, so shortest is about 21.79 and the path may measure
    // between 21.29 and 22.79. A detour or a cut corner falls outside that.
    EXPECT_GT(PathLength(path), shortest - 0.5f);
    EXPECT_LT(PathLength(path), shortest + 1.0f);
}

TEST(NavMeshQueries, PathToAWalledOffCourtIsPartialAndEndsAtTheWall) {
    NavGeometry g = nav_testing::GroundWithBlock();
    // A closed court, x and z from 6 to 14, with open ground all round it.
    g.AddWall({6, 0, 6}, {14, 0, 6}, 2, 0.4f);
    g.AddWall({14, 0, 6}, {14, 0, 14}, 2, 0.4f);
    g.AddWall({14, 0, 14}, {6, 0, 14}, 2, 0.4f);
    g.AddWall({6, 0, 14}, {6, 0, 6}, 2, 0.4f);
    NavWorld w(g);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, -10}, {10, 0, 10}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    Vec3 end = path.corners.back();
    EXPECT_TRUE(end.x < 6.0f || end.z < 6.0f || end.x > 14.0f || end.z > 14.0f) << "outside the court";
    // The goal is the centre of the court and the wall lines lie 4 away from it. An end more than
    // 4.5 away is beyond a wall, and one under 6 is still close up against the court.
    EXPECT_GT(glm::distance(end, Vec3(10, 0, 10)), 4.5f);
    EXPECT_LT(glm::distance(end, Vec3(10, 0, 10)), 6.0f) << "as close as the walls allow";

    // The path still holds the partial result from above, so the two checks after this show that a
    // failed call empties the corners and resets the status.
    EXPECT_FALSE(NavMesh::CalculatePath({-10, 0, -10}, {60, 0, 60}, path)) << "an end far off the mesh";
    EXPECT_TRUE(path.corners.empty());
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST(NavMeshQueries, RaycastStopsAtTheBlockAndPassesClearGround) {
    NavWorld w;
    NavMeshHit hit;
    // True means that the ray was blocked. It starts at x = -10 and meets the mesh edge at -3.5,
    // half a unit before the block's side, hence a distance of 6.5.
    EXPECT_TRUE(NavMesh::Raycast({-10, 0, 0}, {10, 0, 0}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -3.5f, 0.35f);
    EXPECT_NEAR(hit.distance, 6.5f, 0.35f);
    EXPECT_LT(hit.normal.x, -0.9f) << "the edge faces back towards the ray";

    // At z = 10 the ray runs well past the block. The same hit object is passed again, so its flag
    // must be cleared by a ray that reaches its end.
    EXPECT_FALSE(NavMesh::Raycast({-10, 0, 10}, {10, 0, 10}, hit));
    EXPECT_FALSE(hit.hit);
}

TEST(NavMeshQueries, TriangulationCoversTheWalkableGroundOnly) {
    NavWorld w;
    NavMeshTriangulation t = NavMesh::CalculateTriangulation();
    ASSERT_FALSE(t.vertices.empty());
    ASSERT_EQ(t.indices.size() % 3, 0u);
    // Indices come in threes, one triple for a triangle, while areas has one entry for a triangle.
    // That is why the loop steps by 3 and looks up the area at i / 3.
    ASSERT_EQ(t.areas.size(), t.indices.size() / 3);
    float area = 0.0f;
    // A fixed seed makes the sample points the same on each run, so a failure can be repeated.
    Random::InitState(7);
    for (size_t i = 0; i < t.indices.size(); i += 3) {
        ASSERT_LT(static_cast<size_t>(t.indices[i + 2]), t.vertices.size());
        Vec3 a = t.vertices[t.indices[i]], b = t.vertices[t.indices[i + 1]], c = t.vertices[t.indices[i + 2]];
        // The cross product of two edges has the length of the parallelogram they span, and half
        // of that is the triangle's area.
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
        EXPECT_FALSE(InsideBlock((a + b + c) / 3.0f)) << "a triangle on the block";
        EXPECT_NEAR(a.y, 0.0f, 0.25f);
        EXPECT_EQ(t.areas[i / 3], kNavWalkable);
        // Any point of a triangle lies on the mesh, as the civilians' waypoints rely on.
        float r1 = Random::Range(0.0f, 1.0f), r2 = Random::Range(0.0f, 1.0f - r1);
        // r2 is drawn from at most 1 - r1, so the two weights never add up to more than 1 and the
        // point stays inside the triangle.
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(a + (b - a) * r1 + (c - a) * r2, hit, 0.1f));
    }
    // The bake keeps from one radius (0.5 m) to two cells more (1.1 m) off every wall and edge.
    auto walkable = [](float margin) {
        // A wider margin shrinks the 40 by 40 ground and grows the 6 by 6 hole. With 0.5 this
        // gives 39 * 39 - 7 * 7 = 1472, with 1.1 about 1361.6, and the summed area must lie
        // between them.
        return (40.0f - 2 * margin) * (40.0f - 2 * margin) - (6.0f + 2 * margin) * (6.0f + 2 * margin);
    };
    EXPECT_LT(area, walkable(0.5f));
    EXPECT_GT(area, walkable(1.1f));
}

TEST(NavMeshQueries, EveryQueryFailsWithoutAMesh) {
    testing_support::TestWorld w;
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.0f));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
    EXPECT_TRUE(NavMesh::CalculateTriangulation().vertices.empty());

    // A surface whose ground is all blocked loads an empty mesh: still nothing to find.
    NavGeometry blocked;
    blocked.AddGround({0, 0, 0}, 10, 10, kNavNotWalkable);
    NavWorld empty(blocked);
    EXPECT_FALSE(NavMesh::HasMesh());
    // A mesh that loaded without any polygons differs from one that failed to load: the data
    // exists and is ok, yet HasMesh still answers false.
    ASSERT_NE(empty.nav->meshData(), nullptr);
    EXPECT_TRUE(empty.nav->meshData()->ok());
    EXPECT_TRUE(empty.nav->meshData()->empty());
    EXPECT_TRUE(NavMesh::CalculateTriangulation().vertices.empty());
}

TEST(NavMeshQueries, TheLastEnabledSurfaceIsTheMeshInUse) {
    NavWorld w;
    NavGeometry far;
    far.AddGround({100, 0, 0}, 10, 10);
    NavMeshSurface* second = nullptr;
    {
        World::BuildScope scope(w);
        second = w.CreateObject("Second")->AddComponent<NavMeshSurface>();
        second->geometry = far;
        second->key = NavWorld::UniqueKey();
    }
    NavMeshHit hit;
    // No frame is run after the build scope closes, so the new surface has to be in use at once.
    // The point at x = 100 lies on its ground only.
    EXPECT_TRUE(NavMesh::SamplePosition({100, 0, 0}, hit, 1.0f));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 10}, hit, 1.0f));
    second->SetEnabled(false);
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 10}, hit, 1.0f)) << "the first surface takes over again";
    EXPECT_FALSE(NavMesh::SamplePosition({100, 0, 0}, hit, 1.0f));
}

TEST(NavMeshQueries, AreaMasksKeepPathsOffExcludedAreas) {
    // Ground in three strips along x; the middle one is "water" (area 3) except for a dry
    // crossing at the far end.
    constexpr uint8_t kWater = 3;
    NavGeometry g;
    // The strips span x from -20 to -4, -4 to 4 and 4 to 20. The water ends at z = 16, and the dry
    // crossing fills the rest up to z = 20.
    g.AddGround({-12, 0, 0}, 16, 40);
    g.AddGround({0, 0, -2}, 8, 36, kWater);
    g.AddGround({0, 0, 18}, 8, 4);
    g.AddGround({12, 0, 0}, 16, 40);
    NavWorld w(g);
    const Vec3 from(-10, 0, -10), to(10, 0, -10);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, -10}, hit, 0.5f));
    EXPECT_EQ(hit.mask, 1 << kWater);
    // Dry ground is about 4 away from this point, far beyond the reach of 0.5, so leaving out the
    // water's bit leaves nothing to snap to.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -10}, hit, 0.5f, ~(1 << kWater)));

    NavMeshPath wet, dry;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, wet));
    // Two corners are just the start and the end, so crossing from one area into another adds no
    // corner of its own.
    EXPECT_EQ(wet.corners.size(), 2u) << "straight across the water";
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, ~(1 << kWater), dry));
    EXPECT_EQ(dry.status, NavMeshPathStatus::PathComplete);
    bool viaCrossing = false;
    for (const Vec3& c : dry.corners) viaCrossing |= c.z > 15.0f;
    EXPECT_TRUE(viaCrossing);
    for (size_t i = 1; i < dry.corners.size(); ++i) {
        // The middle of a leg stands for the whole leg. The limits 3.5 and 15.5 are half a unit
        // inside the water's borders at 4 and 16, so a leg that hugs the shore still passes.
        Vec3 mid = (dry.corners[i - 1] + dry.corners[i]) * 0.5f;
        EXPECT_FALSE(std::abs(mid.x) < 3.5f && mid.z < 15.5f) << "leg " << i << " wades";
    }
}
