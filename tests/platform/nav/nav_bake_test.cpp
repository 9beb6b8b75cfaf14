/*
 * Checks the step from geometry to mesh data, and the cache that keeps such data by name and input
 * hash. Bake reports bad input through its result, and the hash of geometry plus settings decides
 * whether a cached mesh still fits. The cache tests count bakes to tell a reused mesh from a new
 * one, also across threads. The last test follows the whole route: a scene's preparation fills the
 * shared cache and its surface then picks the mesh up under the same key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "nav_fixture.h"
#include "platform/nav/nav_bake.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_cache.h"

using namespace engine;
using nav_testing::NavWorld;

TEST(NavBake, GroundWithABlockBakesAndEqualInputsHashEqually) {
    NavGeometry g = nav_testing::GroundWithBlock();
    NavMeshData d = Bake(g, {});
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_FALSE(d.empty());
    EXPECT_GT(d.polygonCount, 0);
    // The hash comes from the inputs alone, so a lookup can decide whether stored data fits
    // without baking first.
    EXPECT_EQ(d.hash, NavBakeHash(g, {}));

    // Each variant changes one thing, the block shifted by 1 m or the agent radius, and either
    // must give another hash, or a stale mesh would be reused.
    NavGeometry moved;
    moved.AddGround({0, 0, 0}, 40, 40);
    moved.AddObstacle({1, 1, 0}, {6, 2, 6});
    NavBakeSettings wider;
    wider.agentRadius = 0.6f;
    EXPECT_NE(NavBakeHash(moved, {}), d.hash);
    EXPECT_NE(NavBakeHash(g, wider), d.hash);
}

TEST(NavBake, BadInputFailsWithAReasonAndNoMesh) {
    NavGeometry good = nav_testing::GroundWithBlock();
    struct Case {
        const char* what;
        NavGeometry geometry;
        NavBakeSettings settings;
    };
    // Each case copies the good input and breaks a single field, so a failure can be put down to
    // that field.
    std::vector<Case> cases;
    cases.push_back({"index past the vertices", good, {}});
    cases.back().geometry.indices[4] = 9999;
    cases.push_back({"index count not a multiple of 3", good, {}});
    cases.back().geometry.indices.push_back(0);
    cases.push_back({"a vertex that is not a number", good, {}});
    cases.back().geometry.vertices[2].y = std::nanf("");
    cases.push_back({"an area per triangle missing", good, {}});
    cases.back().geometry.areas.pop_back();
    cases.push_back({"an area past the last", good, {}});
    cases.back().geometry.areas[0] = kNavMaxAreas;
    cases.push_back({"a zero cell size", good, {}});
    cases.back().settings.cellSize = 0.0f;
    cases.push_back({"a negative radius", good, {}});
    cases.back().settings.agentRadius = -1.0f;
    cases.push_back({"too many vertices per polygon", good, {}});
    cases.back().settings.maxVertsPerPoly = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshData d = Bake(c.geometry, c.settings);
        EXPECT_FALSE(d.ok());
        EXPECT_FALSE(d.error.empty());
        EXPECT_TRUE(d.empty());
    }
    // Empty input sets ok and empty together, so ok alone does not promise that there is anything
    // to walk on.
    NavMeshData none = Bake(NavGeometry{}, {});
    EXPECT_TRUE(none.ok()) << "no geometry is an empty mesh, not an error";
    EXPECT_TRUE(none.empty());
}

TEST(NavBake, PathsCrossTileBorders) {
    NavGeometry g;
    g.AddGround({0, 0, 0}, 60, 60);
    // The ground spans x -30 to 30. The wall starts beyond its left edge and ends at 22, which
    // leaves one gap, from 22 to 30.
    g.AddWall({-35, 0, 5}, {22, 0, 5}, 2, 0.5f);  // across several tiles, open at its right end
    NavBakeSettings small;
    small.tileSize = 32;  // about 10 m tiles
    NavWorld w(g);
    // The data is swapped while the surface is off, and enabling it loads the small-tile mesh in
    // place of the one the fixture set up.
    w.surface->SetEnabled(false);
    w.surface->navMeshData = std::make_shared<const NavMeshData>(Bake(g, small));
    ASSERT_GT(w.surface->navMeshData->tilesX, 4);
    w.surface->SetEnabled(true);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-20, 0, -20}, {-20, 0, 20}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    bool roundTheEnd = false;
    // Start and goal both lie at x -20, so a corner beyond 22 can come from nothing but the way
    // round the wall's end.
    for (const Vec3& c : path.corners) roundTheEnd |= c.x > 22.0f;
    EXPECT_TRUE(roundTheEnd);
}

TEST(NavMeshCache, KeepsOneBakePerNameAndGeometry) {
    NavMeshCache cache;
    NavGeometry g = nav_testing::GroundWithBlock();
    auto first = cache.GetOrBake("Game", g, {});
    auto again = cache.GetOrBake("Game", g, {});
    EXPECT_EQ(cache.bakeCount(), 1);
    EXPECT_EQ(first, again) << "the same data, not a copy";
    EXPECT_EQ(cache.Find("Game", NavBakeHash(g, {})), first);

    NavGeometry changed = g;
    changed.AddObstacle({10, 1, 10}, {2, 2, 2});
    auto other = cache.GetOrBake("Game", changed, {});
    EXPECT_EQ(cache.bakeCount(), 2);
    EXPECT_NE(other, first);
    EXPECT_EQ(cache.size(), 1u) << "the new bake replaces the old one under the name";
    EXPECT_EQ(cache.Find("Game", NavBakeHash(g, {})), nullptr);

    cache.GetOrBake("Menu", g, {});
    EXPECT_EQ(cache.size(), 2u);
    // Rebake works even though the entry already matches. The count is now 4: two for Game, two
    // for Menu.
    cache.Rebake("Menu", g, {});
    EXPECT_EQ(cache.bakeCount(), 4);

    NavGeometry bad = g;
    bad.indices[0] = -1;
    // A failed bake still returns a data object, so callers must look at ok and not just for null.
    EXPECT_FALSE(cache.GetOrBake("Broken", bad, {})->ok());
    EXPECT_FALSE(cache.GetOrBake("Broken", bad, {})->ok());
    EXPECT_EQ(cache.bakeCount(), 6) << "a failed bake is not kept";
    EXPECT_EQ(cache.size(), 2u);
}

TEST(NavMeshCache, ThreadsAskingAtOnceShareOneBake) {
    NavMeshCache cache;
    NavGeometry g;
    g.AddGround({0, 0, 0}, 120, 120);
    // A larger input bakes longer, which makes it likelier that the three calls overlap.
    for (int i = 0; i < 10; ++i) g.AddObstacle({-45.0f + 10 * i, 1, 0}, {3, 2, 3});
    std::shared_ptr<const NavMeshData> a, b, c;
    std::thread t1([&] { a = cache.GetOrBake("Game", g, {}); });
    std::thread t2([&] { b = cache.GetOrBake("Game", g, {}); });
    c = cache.GetOrBake("Game", g, {});
    // Both joins come before the checks because the threads write a and b.
    t1.join();
    t2.join();
    EXPECT_EQ(cache.bakeCount(), 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_TRUE(a->ok());
}

TEST(NavMeshCache, ASceneLoadBakesWhilePreparingAndLoadingAgainDoesNotBake) {
    NavWorld w;
    // Preparation and surface must use the same key and equal geometry. The lambda builds the
    // geometry anew each time, and equal contents give an equal hash.
    const std::string key = NavWorld::UniqueKey();
    auto geometry = [] {
        NavGeometry g;
        g.AddGround({0, 0, 0}, 30, 30);
        g.AddObstacle({5, 1, 5}, {2, 2, 2});
        return g;
    };
    int builtWithMesh = 0;
    w.RegisterScene({"Arena", 3,
                     [&] {
                         auto* s = w.CreateObject("Nav")->AddComponent<NavMeshSurface>();
                         s->key = key;
                         s->geometry = geometry();
                     },
                     [&] { NavMeshCache::Shared().GetOrBake(key, geometry(), {}); }});
    w.RegisterScene({"Other", 4, [] {}, {}});
    // The shared cache outlives this world and holds bakes from elsewhere, so the difference is
    // what counts.
    const int before = NavMeshCache::Shared().bakeCount();
    for (int load = 0; load < 2; ++load) {
        auto op = w.LoadSceneAsync("Arena");
        ASSERT_TRUE(w.RunUntil(5.0, [&] { return op->isDone; }));
        NavMeshHit hit;
        builtWithMesh += NavMesh::SamplePosition({-10, 0, -10}, hit, 0.5f);
        // Leaving Arena takes its mesh out of the world but not out of the cache, so the second
        // round loads without a bake.
        ASSERT_TRUE(w.LoadScene("Other"));
        w.RunFrames(1);
        EXPECT_FALSE(NavMesh::HasMesh()) << "the mesh goes with its scene";
    }
    EXPECT_EQ(builtWithMesh, 2);
    EXPECT_EQ(NavMeshCache::Shared().bakeCount() - before, 1) << "baked once, on the loading thread";
}
