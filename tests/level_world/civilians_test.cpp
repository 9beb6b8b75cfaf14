// Civilians: waypoints on the mesh, one civilian per waypoint, and a new destination every walk
// delay.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "level/civilians_manager.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "world_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using world_testing::kHalfGround;

// A walker template; its tag tells which template made a civilian.
engine::Template Walker(const std::string& tag, bool withMover = true) {
    // The factory creates its object in whichever world is current when it runs, so the same
    // helper serves the fixture's world and the local ones. It captures by value because it runs
    // after this function has returned.
    return {tag, [tag, withMover] {
                GameObject* o = engine::World::Current().CreateObject("Walker" + tag);
                o->tag = tag;
                if (withMover) o->AddComponent<engine::NavMeshAgent>()->speed = 1.4f;
                return o;
            }};
}

class CiviliansTest : public world_testing::WorldTest {
protected:
    // Only wires the manager up. Waypoints and civilians appear during the first frame, so a test
    // can still change numCivilians or the walk delays after this returns, but must do so before
    // running frames.
    CiviliansManager* Manager(std::vector<engine::Template> templates, engine::NavMeshSurface* surface) {
        engine::World::BuildScope scope(w);
        auto* m = w.CreateObject("Civilians")->AddComponent<CiviliansManager>();
        m->civilianPrefab = std::move(templates);
        m->navMeshSurface = surface;
        return m;
    }
    // Accepts a point within 0.15 m of the mesh that also lies inside the square ground. The hit
    // is filled by the call but not needed here.
    static bool OnMesh(const Vec3& p) {
        engine::NavMeshHit hit;
        return engine::NavMesh::SamplePosition(p, hit, 0.15f) && std::abs(p.x) <= kHalfGround &&
               std::abs(p.z) <= kHalfGround;
    }
};

TEST_F(CiviliansTest, FiveCiviliansStandOnFiveWaypoints) {
    CiviliansManager* m = Manager({Walker("First"), Walker("Second")}, Ground());
    w.RunFrames(1);

    // The loop below indexes the list up to 4, so a shorter list has to end the test here.
    ASSERT_EQ(m->waypoints.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Object names count from 1 and the list from 0: Waypoint1 and Civilian1 belong to
        // waypoints[0].
        const std::string n = std::to_string(i + 1);
        GameObject* waypoint = w.FindAny("Waypoint" + n);
        ASSERT_NE(waypoint, nullptr) << n;
        EXPECT_TRUE(OnMesh(waypoint->transform.position())) << n;
        EXPECT_LT(glm::distance(waypoint->transform.position(), m->waypoints[static_cast<size_t>(i)]), 1e-4f);

        GameObject* civilian = w.FindAny("Civilian" + n);
        ASSERT_NE(civilian, nullptr) << n;
        // Looser than the waypoint's own check, because the civilian has an agent and may already
        // have taken a step in this frame.
        EXPECT_LT(glm::distance(civilian->transform.position(), m->waypoints[static_cast<size_t>(i)]), 0.3f) << n;
        auto* agent = civilian->GetComponent<engine::NavMeshAgent>();
        EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.2f);
        bool toAWaypoint = false;
        // The first destination is drawn at random, so any waypoint will do, including the one the
        // civilian stands on.
        for (const Vec3& p : m->waypoints) toAWaypoint |= glm::distance(agent->destination(), p) < 0.3f;
        EXPECT_TRUE(toAWaypoint) << n;
    }
    EXPECT_EQ(w.FindAny("Waypoint6"), nullptr);
    EXPECT_EQ(w.FindAny("Civilian6"), nullptr);
}

TEST_F(CiviliansTest, WithTwoTemplatesOnlyTheFirstIsEverUsed) {
    CiviliansManager* m = Manager({Walker("First"), Walker("Second")}, Ground());
    // If the two templates were drawn evenly, thirty civilians would all come from the first about
    // once in a billion runs, so a pass is not luck.
    m->numCivilians = 30;
    w.RunFrames(1);
    for (int i = 1; i <= 30; ++i) {
        GameObject* civilian = w.FindAny("Civilian" + std::to_string(i));
        ASSERT_NE(civilian, nullptr) << i;
        EXPECT_EQ(civilian->tag, "First") << i;
    }
}

TEST_F(CiviliansTest, EachCivilianIsSentOnEveryWalkDelayWhetherOrNotItArrived) {
    CiviliansManager* m = Manager({Walker("Only")}, Ground());
    // Equal limits take the randomness out of the delay: the waits end 2, 4, 6, 8 and 10 s after
    // the start.
    m->minWalkDelay = m->maxWalkDelay = 2.0f;
    w.RunFrames(1);
    // Read after the frame that spawned the civilians and gave them their first destinations,
    // since the waits are counted from there.
    const double start = w.time().time;

    std::map<std::string, Vec3> last;
    std::map<std::string, int> changes;
    for (int i = 1; i <= 5; ++i) {
        const std::string n = "Civilian" + std::to_string(i);
        last[n] = w.FindAny(n)->GetComponent<engine::NavMeshAgent>()->destination();
    }
    while (w.time().time - start < 10.5) {
        w.RunFrames(1);
        const double since = w.time().time - start;
        for (auto& [name, dest] : last) {
            const Vec3 now = w.FindAny(name)->GetComponent<engine::NavMeshAgent>()->destination();
            // A draw that picks the same waypoint again looks like no change, so it is not
            // counted.
            if (glm::distance(now, dest) < 1e-3f) continue;
            // A new destination only ever comes on the frame a 2 s wait ends.
            const double phase = std::fmod(since + 1e-6, 2.0);
            // A change at 4.0 s has a phase near 0 and passes, one at 5.0 s has a phase of 1.0 and
            // fails. The added 1e-6 keeps a time such as 3.9999999 from giving a phase just under
            // 2.
            EXPECT_LT(phase, w.frameSeconds() + 1e-3) << name << " redirected at " << since << " s";
            dest = now;
            ++changes[name];
        }
    }
    // Five waits each; a draw may pick the waypoint already headed for, but not every time.
    int total = 0;
    // A civilian whose destination never changed has no entry here and simply adds nothing to the
    // total.
    for (auto& [name, n] : changes) {
        EXPECT_LE(n, 5) << name;
        total += n;
    }
    // Five civilians with five waits make 25 draws. If one draw in five repeats the current
    // waypoint, about 20 changes remain, so 12 leaves ample room for chance.
    EXPECT_GE(total, 12);
}

TEST_F(CiviliansTest, WithoutASurfaceOrAMeshNobodyWalksAndTheLogSaysWhy) {
    struct Case {
        const char* name;
        bool surface;
        const char* line;
    };
    const Case cases[] = {
        {"no surface", false, "NavMeshSurface component is missing. Make sure it is assigned in the inspector."},
        {"surface but nothing baked", true, "NavMesh data is missing. Make sure the NavMesh has been baked."},
    };
    for (const Case& c : cases) {
        // A world of its own for each case, so a log line or object from one cannot satisfy or
        // spoil the checks of the other.
        testing_support::TestWorld local;
        engine::NavigationSystem::Of(local);
        engine::NavMeshSurface* empty = nullptr;
        if (c.surface) empty = local.CreateObject("Navigation")->AddComponent<engine::NavMeshSurface>();
        auto* m = local.CreateObject("Civilians")->AddComponent<CiviliansManager>();
        m->civilianPrefab = {Walker("A")};
        m->navMeshSurface = empty;
        local.RunFrames(3);
        EXPECT_TRUE(local.log.Contains(c.line)) << c.name;
        EXPECT_TRUE(m->waypoints.empty()) << c.name;
        EXPECT_EQ(local.FindAny("Waypoint1"), nullptr) << c.name;
        EXPECT_EQ(local.FindAny("Civilian1"), nullptr) << c.name;
    }
}

TEST_F(CiviliansTest, RandomPointsLieOnTheMeshAndAPointOffTheMeshFallsBackToTheLastCandidate) {
    CiviliansManager* m = Manager({}, Ground());
    // Nobody is spawned, so the manager serves only as the object on which the point picker is
    // called directly.
    m->numCivilians = 0;
    w.RunFrames(1);

    const engine::NavMeshTriangulation mesh = engine::NavMesh::CalculateTriangulation();
    // An empty triangulation would send the loop below down the fallback path and test the wrong
    // thing.
    ASSERT_FALSE(mesh.indices.empty());
    // The points are random, so one hit would prove little; forty spread over the mesh.
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(OnMesh(m->GetRandomPointOnNavMesh(mesh))) << i;

    // One triangle high above the ground: every candidate misses the mesh.
    engine::NavMeshTriangulation floating;
    floating.vertices = {{0, 50, 0}, {4, 50, 0}, {0, 50, 4}};
    // A right triangle with legs of 4 m, all at height 50. A point is inside when x and z are not
    // negative and x + z is at most 4: (1, 50, 2) is, (3, 50, 3) is not.
    floating.indices = {0, 1, 2};
    w.log.Clear();
    const Vec3 p = m->GetRandomPointOnNavMesh(floating);
    EXPECT_TRUE(w.log.Contains("Failed to find a valid random point on the NavMesh."));
    // All three corners share this height, so a point snapped to the ground would show up here.
    EXPECT_FLOAT_EQ(p.y, 50.0f) << "the last candidate, inside the triangle";
    EXPECT_GE(p.x, 0.0f);
    EXPECT_GE(p.z, 0.0f);
    EXPECT_LE(p.x + p.z, 4.0f + 1e-4f);

    // No triangles at all: the origin, and no reading past the lists.
    engine::NavMeshTriangulation none;
    // A vertex without indices: the result must be the origin and not this vertex, which shows
    // that the triangle list decides.
    none.vertices = {{1, 0, 1}};
    w.log.Clear();
    EXPECT_EQ(m->GetRandomPointOnNavMesh(none), Vec3(0.0f));
    EXPECT_TRUE(w.log.Contains("Failed to find a valid random point on the NavMesh."));
}

TEST_F(CiviliansTest, TemplatesThatCannotWalkAreReportedAndTheOthersStillWalk) {
    // No templates: waypoints but nobody on them.
    CiviliansManager* none = Manager({}, Ground());
    w.RunFrames(1);
    // Waypoints do not depend on templates, so they are made even when there is nobody to place on
    // them.
    EXPECT_EQ(none->waypoints.size(), 5u);
    EXPECT_EQ(w.FindAny("Civilian1"), nullptr);
    EXPECT_TRUE(w.log.Contains("no civilian templates"));

    // A template without a mover: the civilian is placed and named but stays put.
    testing_support::TestWorld local;
    engine::NavigationSystem::Of(local);
    engine::NavMeshSurface* surface;
    {
        engine::World::BuildScope scope(local);
        surface = local.CreateObject("Navigation")->AddComponent<engine::NavMeshSurface>();
        // Key and geometry are both set before the scope closes, and the manager that needs the
        // surface is added only afterwards.
        surface->key = "level_world_ground";
        surface->geometry.AddGround(Vec3(0.0f), 2 * kHalfGround, 2 * kHalfGround);
    }
    auto* m = local.CreateObject("Civilians")->AddComponent<CiviliansManager>();
    // The first template is the one used, so all five civilians are built without an agent even
    // though the second could walk.
    m->civilianPrefab = {Walker("Statue", false), Walker("Unused")};
    m->navMeshSurface = surface;
    local.RunFrames(1);
    // The fifth civilian exists, so the missing mover on the first did not cut the spawning short.
    ASSERT_NE(local.FindAny("Civilian5"), nullptr);
    EXPECT_TRUE(local.log.Contains("'Civilian1' has no navigation mover"));
    local.RunFor(3.0);  // the walks that were never started do not fail later
}

}  // namespace
