/*
 * Drives NavMeshAgent through a running world and judges it by where its transform ends up, frame
 * by frame. Most tests place agents on a 40 m ground with a block in the middle, give a
 * destination, step the world and measure distance on the ground plane. A destination is accepted
 * at once but its path is planned during a frame, so checks on the path come after at least one
 * step. The rest covers agents put off the mesh, time scale, crowds far from the focus, and meshes
 * or agents that vanish while in use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nav_fixture.h"
#include "platform/core/template.h"
#include "platform/nav/nav_mesh.h"

using namespace engine;
using nav_testing::InsideBlock;
using nav_testing::NavWorld;

namespace {

// Height is dropped from both points, so a base offset or a small gap between mesh and ground does
// not count as distance left to walk.
float Flat(const Vec3& a, const Vec3& b) { return glm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)); }

// Does what the game's enemy handlers do at start: remove an agent that is off the mesh.
class OffMeshCheck : public Component {
    COMPONENT(OffMeshCheck)
public:
    // Static, so the count outlives the components that are destroyed along with their objects. It
    // also outlives the world, so a test has to zero it before spawning.
    static inline int removed = 0;
    void Start() override {
        if (auto* a = GetComponent<NavMeshAgent>(); a && !a->isOnNavMesh()) {
            ++removed;
            World::Current().Destroy(gameObject());
        }
    }
};

Template Monster() {
    return Template{"Monster", [] {
                        GameObject* o = World::Current().CreateObject("Monster");
                        o->AddComponent<NavMeshAgent>();
                        o->AddComponent<OffMeshCheck>();
                        return o;
                    }};
}

}  // namespace

// The goal lies behind the block seen from the start, at x -10 and x 10 with the block between -3
// and 3, so a straight walk would fail the test.
TEST(NavMeshAgent, WalksRoundTheBlockAndStopsWithinStoppingDistance) {
    NavWorld w;
    NavMeshAgent* a = w.AddAgent({-10, 0, 0.5f});
    a->stoppingDistance = 1.0f;
    a->baseOffset = 0.25f;
    ASSERT_TRUE(a->isOnNavMesh());
    const Vec3 goal(10, 0, -0.5f);
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_TRUE(a->pathPending()) << "planned after Update";
    EXPECT_NEAR(glm::distance(a->destination(), goal), 0.0f, 0.3f);
    w.RunFrames(1);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_GT(a->remainingDistance(), 20.0f) << "along the path, not straight through the block";

    bool enteredBlock = false, faced = true;
    bool stopped = w.RunUntil(20.0, [&] {
        Vec3 p = a->transform().position();
        // A negative inset grows the block. With a radius of 0.5 the inset is -0.4 and the
        // forbidden square reaches 3.4 m from the centre, so the body has to clear the walls and
        // not just its middle, with 0.1 m of slack.
        enteredBlock |= InsideBlock(p, -a->radius + 0.1f);
        Vec3 v = a->velocity();
        // Facing is judged above 1 m/s and after the first 60 frames, which leaves out the first
        // turn and keeps normalize away from a zero vector. A dot product of 0.7 allows about 45
        // degrees of lag in a corner.
        if (glm::length(Vec3(v.x, 0, v.z)) > 1.0f && w.time().frameCount > 60)
            faced &= glm::dot(glm::normalize(Vec3(v.x, 0, v.z)), a->transform().forward()) > 0.7f;
        // Both halves are needed: an agent can be inside the stopping distance while it is still
        // braking, and the position read below must be its final one.
        return a->remainingDistance() <= a->stoppingDistance && glm::length(a->velocity()) < 0.05f;
    });
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(enteredBlock);
    EXPECT_TRUE(faced) << "turns to face where it walks";
    Vec3 p = a->transform().position();
    // With a stopping distance of 1 the two checks accept 0.7 m to 1.1 m from the goal.
    EXPECT_LE(Flat(p, goal), a->stoppingDistance + 0.1f);
    EXPECT_GT(Flat(p, goal), a->stoppingDistance - 0.3f) << "stops at the distance, not on the point";
    EXPECT_NEAR(p.y, 0.25f, 0.25f) << "the base offset lifts the transform";
    // Arriving does not clear the path, so hasPath cannot serve as a test for being under way.
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);

    w.RunFrames(60);
    EXPECT_LT(Flat(a->transform().position(), p), 0.05f) << "stays where it stopped";
}

TEST(NavMeshAgent, AnAgentCreatedOffTheMeshReportsItAtItsFirstFrame) {
    NavWorld w;
    OffMeshCheck::removed = 0;
    struct Case {
        const char* what;
        Vec3 at;
        bool onMesh;
    };
    // The ground ends at 20 m and the block covers -3 to 3, so x 26 and the origin have no mesh. A
    // height of 1 m still finds the ground below, 8 m does not.
    const Case cases[] = {
        {"open ground", {10, 0, 10}, true},
        {"a little above the ground", {10, 1.0f, -10}, true},
        {"beyond the ground's edge", {26, 0, 0}, false},
        {"inside the block", {0, 0, 0}, false},
        {"high in the air", {-10, 8, 0}, false},
    };
    // Handles, not raw pointers, because three of these objects are destroyed in the first frame;
    // a handle then converts to false and can still be asked.
    std::vector<Handle<GameObject>> spawned;
    for (const Case& c : cases) spawned.emplace_back(w.Instantiate(Monster(), c.at, Quat(1, 0, 0, 0)));
    // No frame has run yet, so Start has not removed anything and all five agents can be queried.
    // They already know whether they are on the mesh.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        auto* agent = spawned[i]->GetComponent<NavMeshAgent>();
        EXPECT_EQ(agent->isOnNavMesh(), cases[i].onMesh);
        EXPECT_EQ(agent->SetDestination({-10, 0, -10}), cases[i].onMesh);
    }
    w.RunFrames(1);
    EXPECT_EQ(OffMeshCheck::removed, 3);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(static_cast<bool>(spawned[i]), cases[i].onMesh);
}

TEST(NavMeshAgent, NothingMovesAtTimeScaleZero) {
    NavWorld w;
    NavMeshAgent* a = w.AddAgent({-10, 0, -10});
    ASSERT_TRUE(a->SetDestination({10, 0, -10}));
    // The agent has to be walking before time stops, or standing still afterwards would prove
    // nothing.
    w.RunFrames(10);
    Vec3 before = a->transform().position();
    ASSERT_GT(Flat(before, {-10, 0, -10}), 0.1f);
    Time::SetTimeScale(0.0f);
    w.RunFrames(60);
    EXPECT_EQ(a->transform().position(), before);
    Time::SetTimeScale(1.0f);
    // No new destination is given: the walk must resume from the path it had.
    w.RunFrames(10);
    EXPECT_GT(Flat(a->transform().position(), before), 0.1f);
}

TEST(NavMeshAgent, MovingTheTransformReplacesTheAgentAndKeepsItsDestination) {
    NavWorld w;
    NavMeshAgent* a = w.AddAgent({-10, 0, -10});
    const Vec3 goal(10, 0, 10);
    ASSERT_TRUE(a->SetDestination(goal));
    w.RunFrames(30);
    a->transform().SetPosition({10, 0, -10});
    w.RunFrames(1);
    EXPECT_LT(Flat(a->transform().position(), {10, 0, -10}), 0.2f) << "goes on from where it was put";
    EXPECT_TRUE(w.RunUntil(15.0, [&] { return Flat(a->transform().position(), goal) < 0.2f; }));

    // No frame runs between this move and the checks, so the agent's queries must already answer
    // for the new position.
    a->transform().SetPosition({0, 0, 0});  // into the block: off the mesh
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());

    EXPECT_TRUE(a->Warp({-15, 0, 15}));
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath()) << "a warp drops the path";
    // Without a path the remaining distance is 0, so a check for arrival that compares it with the
    // stopping distance also passes for an agent that has nowhere to go.
    EXPECT_EQ(a->remainingDistance(), 0.0f);
    // The old goal must not come back to life: the agent stays where the warp put it.
    w.RunFrames(30);
    EXPECT_LT(Flat(a->transform().position(), {-15, 0, 15}), 0.05f);
}

TEST(NavMeshAgent, StoppingKeepsThePathAndResetPathDropsIt) {
    NavWorld w;
    NavMeshAgent* a = w.AddAgent({-10, 0, -10});
    ASSERT_TRUE(a->SetDestination({10, 0, -10}));
    w.RunFrames(60);
    a->isStopped = true;
    w.RunFrames(90);  // brakes within a second
    Vec3 held = a->transform().position();
    w.RunFrames(30);
    EXPECT_LT(Flat(a->transform().position(), held), 0.01f);
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    EXPECT_TRUE(w.RunUntil(10.0, [&] { return Flat(a->transform().position(), {10, 0, -10}) < 0.2f; }));

    ASSERT_TRUE(a->SetDestination({-10, 0, -10}));
    w.RunFrames(30);
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    w.RunFrames(60);
    // Sampled after 60 frames of braking. The agent had set out from near x 10 for x -10, so being
    // over 5 m short of it shows that it halted on the way and did not simply arrive.
    held = a->transform().position();
    w.RunFrames(30);
    EXPECT_LT(Flat(a->transform().position(), held), 0.01f);
    EXPECT_GT(Flat(held, {-10, 0, -10}), 5.0f);
}

TEST(NavMeshAgent, AChasingCrowdReachesAMovingTarget) {
    NavWorld w;
    GameObject* player = w.CreateObject("Player");
    w.nav->SetFocus(player);
    w.nav->nearDistance = 6.0f;  // most of the crowd starts in the cheaper bands
    w.nav->farDistance = 12.0f;
    std::vector<NavMeshAgent*> crowd;
    // 0.2618 rad is 15 degrees, so 24 agents make a full ring of radius 17 m, inside the ground's
    // 20 m half width.
    for (int i = 0; i < 24; ++i) {
        float angle = i * 0.2618f;
        crowd.push_back(w.AddAgent({17 * std::cos(angle), 0, 17 * std::sin(angle)}));
        crowd.back()->stoppingDistance = 1.5f;
        crowd.back()->speed = 5.0f;
    }
    // The player walks to and fro along z behind the block.
    auto playerAt = [](double t) { return Vec3(-6, 0, 8.0f * std::sin(static_cast<float>(t) * 0.5f)); };
    double t = 0;
    // The player stays at x -6, 3 m clear of the block's face, and swings between z -8 and 8. Each
    // agent gets a new goal in every frame, so constant replanning must not keep the crowd from
    // walking.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        t = w.time().time;
        player->transform.SetPosition(playerAt(t));
        for (NavMeshAgent* a : crowd) a->SetDestination(player->transform.position());
        w.RunFrames(1);
    }
    // The crowd cannot share one point, so 6 m counts as close, and up to 4 of the 24 may lag
    // behind.
    int close = 0;
    for (NavMeshAgent* a : crowd) {
        EXPECT_FALSE(InsideBlock(a->transform().position(), -0.4f));
        close += Flat(a->transform().position(), player->transform.position()) < 6.0f;
    }
    EXPECT_GE(close, 20) << "the crowd gathers round the player";
}

// Agents beyond the far distance take turns with the crowd step; the walk must not show it.
TEST(NavMeshAgent, FarAgentsTakingTurnsWalkAsFastAndAsSmoothlyAndKeepApart) {
    // arrival stays at -1 when the agent never gets there, which the checks above 0 turn into a
    // failure. shortestStep starts huge so that the first measured step replaces it.
    struct Walk {
        double arrival = -1.0;
        float longestStep = 0.0f, shortestStep = 1e9f;
    };
    auto walk = [](const Vec3& focus) {
        NavWorld w;
        w.nav->SetFocus(focus);
        // The line z = 10 passes well clear of the block, so both walks are the same straight 30 m
        // and differ in the focus alone.
        NavMeshAgent* a = w.AddAgent({-15, 0, 10});
        EXPECT_TRUE(a->SetDestination({15, 0, 10}));
        Walk out;
        Vec3 last = a->transform().position();
        w.RunUntil(20.0, [&] {
            Vec3 p = a->transform().position();
            float step = Flat(p, last);
            last = p;
            if (a->remainingDistance() < 0.05f) {
                out.arrival = w.time().time;
                return true;
            }
            // Speeding up and braking change the step length by themselves, so the first second
            // and the last 3 m are left out.
            if (w.time().time > 1.0 && a->remainingDistance() > 3.0f) {  // under way at full speed
                out.longestStep = std::max(out.longestStep, step);
                out.shortestStep = std::min(out.shortestStep, step);
            }
            return false;
        });
        return out;
    };
    const Walk nearby = walk({0, 0, 12});
    const Walk far = walk({0, 0, -500});
    ASSERT_GT(nearby.arrival, 0.0);
    ASSERT_GT(far.arrival, 0.0);
    EXPECT_LE(far.arrival, nearby.arrival + 1.0 / 30.0) << "no slower for stepping every other frame";
    // An agent that moved on its own turns alone would show steps of 0 in between, and the
    // shortest would fall far below 80% of the longest.
    EXPECT_GT(far.shortestStep, 0.8f * far.longestStep) << "it coasts between its steps, no stop-and-go";
    EXPECT_NEAR(far.longestStep, nearby.longestStep, 0.01f);

    // A far crowd sent to one point still keeps its bodies apart.
    NavWorld w;
    w.nav->SetFocus(Vec3(0, 0, -500));
    std::vector<NavMeshAgent*> crowd;
    for (int i = 0; i < 12; ++i) {
        // Four columns and three rows, 2 m apart: agent 5 starts at x -14, z 10.
        crowd.push_back(w.AddAgent({-16.0f + 2.0f * (i % 4), 0, 8.0f + 2.0f * static_cast<float>(i / 4)}));
        crowd.back()->SetDestination({12, 0, 12});
    }
    w.RunFrames(60 * 12);
    float closest = 1e9f;
    for (size_t i = 0; i < crowd.size(); ++i) {
        EXPECT_TRUE(crowd[i]->isOnNavMesh());
        EXPECT_LT(Flat(crowd[i]->transform().position(), {12, 0, 12}), 4.0f) << "agent " << i;
        for (size_t j = i + 1; j < crowd.size(); ++j)
            closest = std::min(closest, Flat(crowd[i]->transform().position(), crowd[j]->transform().position()));
    }
    // Two touching bodies are 2 radii apart, so 1.6 tolerates a slight overlap in the press round
    // the goal.
    EXPECT_GT(closest, 1.6f * crowd[0]->radius);
}

TEST(NavMeshAgent, LoadingAMeshPlacesWaitingAgentsAndRemovingItTakesThemOff) {
    // A plain test world, since NavWorld would bring its own surface and have a mesh before the
    // agent exists.
    testing_support::TestWorld w;
    NavMeshAgent* a = nullptr;
    NavMeshSurface* s = nullptr;
    {
        // Built in this order, as a scene might: the agent wakes before the mesh exists.
        World::BuildScope scope(w);
        a = w.CreateObject("Civilian")->AddComponent<NavMeshAgent>();
        a->gameObject()->transform.SetPosition({5, 0.5f, 5});
        s = w.CreateObject("Level")->AddComponent<NavMeshSurface>();
        s->key = NavWorld::UniqueKey();
        s->geometry = nav_testing::GroundWithBlock();
    }
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.25f) << "put down on the mesh";
    // The agent outlives the mesh. It is placed again when the surface returns, with no frame run
    // and no call on the agent.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({-5, 0, -5}));
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->SetDestination({-5, 0, -5}));
}

TEST(NavMeshAgent, DestroyingAgentsWithPlansWaitingIsSafe) {
    NavWorld w;
    w.nav->pathStepsPerFrame = 8;  // plans queue up over several frames
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) agents.push_back(w.AddAgent({-15.0f + 3 * i, 0, -15}));
    auto goal = [](int i) { return Vec3(-15.0f + 3 * i, 0, 15); };
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(agents[i]->SetDestination(goal(i)));
    w.RunFrames(1);
    // With 8 path steps a frame, plans may still be queued here, so the queue must cope with
    // owners that are gone.
    for (int i = 0; i < 10; i += 2) w.Destroy(agents[i]->gameObject());
    w.RunFrames(1);
    EXPECT_EQ(w.nav->agentCount(), 5);
    // The survivors must still get their plans. Agent 5 walks along x = 0 and has to go round the
    // block.
    for (int i = 1; i < 10; i += 2) {
        NavMeshAgent* a = agents[i];
        EXPECT_TRUE(w.RunUntil(30.0, [&] { return Flat(a->transform().position(), goal(i)) < 0.2f; })) << i;
    }
}
