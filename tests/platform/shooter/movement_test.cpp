/*
 * Drives the player with the virtual stick and the camera with look drags, then measures where
 * both end up. Stick input is turned by the camera yaw, so tests that need a heading set the
 * angles after the first frame and before they hold the stick. Where a navigation mesh is wanted,
 * it is loaded before the player is built. The last tests cover the helpers that pick a monster to
 * aim at and that turn a planned path into stick input frame by frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation_system.h"
#include "platform/shooter/aim_targets.h"
#include "platform/shooter/path_steering.h"
#include "shooter_fixture.h"

using namespace shooter_testing;

namespace {

// Drops the height, so that lengths and directions are compared on the ground plane alone.
Vec3 Flat(Vec3 v) { return Vec3(v.x, 0.0f, v.z); }

// Gives every call its own key through the static counter, so two tests never name different
// geometry alike. The scope stays open to the end of the function, so key and geometry are filled
// in before it closes.
void LoadNavMesh(ShooterWorld& w, const NavGeometry& g) {
    static int n = 0;
    NavigationSystem::Of(w);
    World::BuildScope scope(w);
    auto* surface = w.CreateObject("Level")->AddComponent<NavMeshSurface>();
    surface->key = "shooter-test-" + std::to_string(++n);
    surface->geometry = g;
}

}  // namespace

TEST(ThirdPersonController, TheStickWalksRelativeToTheCameraYaw) {
    // The stick's y is forward and its x is right, both turned by the yaw: at 90 degrees, forward
    // (0, 1) becomes +x; at 180 degrees, left (-1, 0) becomes +x as well.
    struct Case {
        const char* what;
        float cameraYaw;
        Vec2 stick;
        Vec3 direction;  // expected, on the ground plane
    };
    const Case cases[] = {
        {"forward, camera along +z", 0.0f, {0, 1}, {0, 0, 1}},
        {"right, camera along +z", 0.0f, {1, 0}, {1, 0, 0}},
        {"forward, camera turned right", 90.0f, {0, 1}, {1, 0, 0}},
        {"back, camera turned right", 90.0f, {0, -1}, {-1, 0, 0}},
        {"left, camera turned round", 180.0f, {-1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShooterWorld w;
        w.BuildPlayer();
        w.controller->moveSpeed = 5.0f;
        w.controller->speedMultiplier = 2.0f;
        w.RunFrames(1);
        w.camera->SetAngles(c.cameraYaw, 0.0f);
        VirtualJoystick::Hold(c.stick);
        w.RunFrames(25);
        // The player starts at the origin, so its position is also the distance walked.
        Vec3 moved = Flat(w.player->transform.position());
        EXPECT_NEAR(glm::length(moved), 5.0f, 0.05f) << "5 m/s x 2 for 0.5 s";
        // A dot product above 0.999 allows about 2.6 degrees of error; the 0.99 for the body's
        // facing allows about 8.
        EXPECT_GT(glm::dot(glm::normalize(moved), c.direction), 0.999f);
        EXPECT_NEAR(w.controller->currentSpeed(), 10.0f, 0.01f);
        EXPECT_GT(glm::dot(w.player->transform.forward(), c.direction), 0.99f) << "the body turns to the walk";
    }
}

TEST(ThirdPersonController, StandsStillWhenItsControlsAreOff) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below capture nothing and get the world as an
        // argument.
        void (*apply)(ShooterWorld&);
    };
    const Case cases[] = {
        {"input disabled", [](ShooterWorld& w) { w.controller->inputEnabled = false; }},
        {"controls deactivated", [](ShooterWorld& w) { w.controller->controls->SetActive(false); }},
        {"controls scaled to nothing",
         [](ShooterWorld& w) { w.controller->controls->transform.localScale = Vec3(0, 1, 1); }},
        {"dead", [](ShooterWorld& w) { w.controller->ReceiveDamage(DamageInfo{1000}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShooterWorld w;
        w.BuildPlayer();
        w.controller->controls = w.CreateObject("Controls");
        w.RunFrames(1);
        VirtualJoystick::Hold(Vec2(0, 1));
        w.RunFrames(5);
        ASSERT_GT(w.player->transform.position().z, 0.1f) << "walks while the controls are on";
        Vec3 before = w.player->transform.position();
        // The stick stays held, so nothing but the applied change can stop the player. The
        // position is then compared exactly, since even one more step would be wrong.
        c.apply(w);
        w.RunFrames(10);
        EXPECT_EQ(w.player->transform.position(), before);
        EXPECT_EQ(w.controller->currentSpeed(), 0.0f);
    }
}

TEST(ThirdPersonController, KeepsToTheNavigationMeshAndSlidesAlongItsEdge) {
    ShooterWorld w;
    NavGeometry g;
    g.AddGround(Vec3(0, 0, 0), 10.0f, 10.0f);  // mesh edge 0.5 m inside: |x|, |z| <= 4.5
    LoadNavMesh(w, g);
    w.BuildPlayer();
    w.player->transform.SetPosition(Vec3(0, 0, -3));
    w.RunFrames(1);
    ASSERT_TRUE(NavMesh::HasMesh());
    w.camera->SetAngles(0.0f, 0.0f);
    // Mostly towards +x: the edge is met near z = -1; from there only sliding gets further.
    VirtualJoystick::Hold(glm::normalize(Vec2(2, 1)));
    // Six seconds. The z part of the stick is 1/sqrt(5), about 0.45, or 1.8 m/s at a walk of 4
    // m/s, so sliding from z = -3 to 4.5 takes a little over 4 s.
    w.RunFrames(300);
    Vec3 p = w.player->transform.position();
    EXPECT_LE(p.x, 4.6f) << "kept on the mesh";
    EXPECT_GE(p.x, 4.0f) << "reached the edge";
    EXPECT_LE(p.z, 4.6f);
    EXPECT_GE(p.z, 4.0f) << "slid along the +x edge into the corner instead of sticking";
    EXPECT_NEAR(p.y, 0.0f, 0.25f);
}

TEST(ThirdPersonCamera, FollowsTheLookDragTimesSensitivityAndClampsPitch) {
    ShooterWorld w;
    w.BuildPlayer();
    w.camera->sensitivity = 2.0f;
    w.RunFrames(1);
    EXPECT_NEAR(w.camera->yaw, 0.0f, 1e-4f) << "starts behind the player";
    // With sensitivity 2, a drag of (10, 5) adds 20 degrees of yaw and 10 of pitch; the fixture
    // starts the pitch at 0.
    LookDrag::Add(Vec2(10.0f, 5.0f));
    w.RunFrames(1);
    EXPECT_NEAR(w.camera->yaw, 20.0f, 1e-4f);
    EXPECT_NEAR(w.camera->pitch, 10.0f, 1e-4f);
    // Asks for 1000 more degrees of pitch, far past the limit.
    LookDrag::Add(Vec2(0.0f, 500.0f));
    w.RunFrames(1);
    EXPECT_EQ(w.camera->pitch, w.camera->maxPitch);
    w.RunFrames(1);
    EXPECT_NEAR(w.camera->yaw, 20.0f, 1e-4f) << "the drag of one frame is used once";

    // Stays at its distance behind the pivot, shifted to the right shoulder.
    w.camera->SetAngles(0.0f, 0.0f);
    // No frame runs after SetAngles, so the camera must have moved within that call.
    EXPECT_NEAR(glm::distance(w.camera->transform().position(), Vec3(0.7f, 1.6f, -4.0f)), 0.0f, 1e-4f);
    Ray r = w.camera->CenterRay();
    EXPECT_NEAR(glm::dot(r.direction, Vec3(0, 0, 1)), 1.0f, 1e-5f);
}

TEST(ThirdPersonCamera, AimAtPutsTheScreenCentreOnThePoint) {
    ShooterWorld w;
    w.BuildPlayer();
    // One target is up, left and ahead, the other low, right and behind, so both signs of pitch
    // and a turn of more than 90 degrees are covered. The boxes are 0.4 m wide, so a rough aim
    // would miss.
    Dummy* high = w.AddTarget("High", Vec3(-6, 5, 8), Vec3(0.4f));
    Dummy* low = w.AddTarget("Low", Vec3(3, 0.5f, -9), Vec3(0.4f));
    w.RunFrames(1);
    for (Dummy* d : {high, low}) {
        SCOPED_TRACE(d->gameObject()->name);
        w.camera->AimAt(d->transform().position());
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(w.camera->CenterRay(), hit, 100.0f));
        EXPECT_EQ(hit.gameObject, d->gameObject());
    }
}

TEST(AimTargets, FindsTheNearestLivingMonsterAndItsHead) {
    ShooterWorld w;
    auto monster = [&](const std::string& name, Vec3 at, bool withHead) {
        Dummy* d = w.AddTarget(name, at);
        d->gameObject()->tag = "Enemy";
        if (withHead) {
            GameObject* head = w.CreateObject(name + "Head", d->gameObject());
            head->tag = "headshotDetector";
            head->transform.localPosition = Vec3(0, 1.3f, 0);
        }
        return d;
    };
    // Each monster fails a different test: the nearest is dead, the next at 3 m has no head, and
    // the one at about 14 m has everything. The result therefore names the rule that was applied.
    Dummy* nearDead = monster("NearDead", Vec3(1, 1, 1), true);
    nearDead->dead = true;
    monster("Headless", Vec3(2, 1, 2), false);
    Dummy* far = monster("Far", Vec3(10, 1, 10), true);

    auto body = FindNearestMonster(w, Vec3(0.0f), false);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->monster->name, "Headless") << "the dead one is left out";
    auto head = FindNearestMonster(w, Vec3(0.0f), true);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->monster, far->gameObject()) << "a head was asked for";
    EXPECT_EQ(head->aimObject->name, "FarHead");
    // The head sits 1.3 above a body whose middle is at height 1.
    EXPECT_NEAR(head->point.y, 2.3f, 1e-4f);
    far->dead = true;
    EXPECT_FALSE(FindNearestMonster(w, Vec3(0.0f), true));
}

TEST(PathSteering, WalksThePlayerRoundABlockToTheGoal) {
    ShooterWorld w;
    NavGeometry g;
    g.AddGround(Vec3(0, 0, 0), 30.0f, 30.0f);
    // The block covers x from -4 to 4 and z from 4 to 6, so the straight line from the origin to z
    // = 10 runs through it.
    g.AddObstacle(Vec3(0, 1, 5), Vec3(8, 2, 2));  // across the straight way
    LoadNavMesh(w, g);
    w.BuildPlayer();
    w.RunFrames(1);
    w.camera->SetAngles(35.0f, 0.0f);  // the stick is relative to wherever the camera looks

    const Vec3 goal(0, 0, 10);
    PathSteering steer;
    ASSERT_TRUE(steer.Plan(w.player->transform.position(), goal));
    // Start, at least one turn, and goal make three corners.
    EXPECT_GE(steer.corners().size(), 3u) << "the path turns round the block";
    bool reached = false;
    for (int frame = 0; frame < 500 && !reached; ++frame) {
        // Worked out anew each frame, because both the position and the yaw decide which way the
        // stick must point.
        VirtualJoystick::Hold(steer.Stick(w.player->transform.position(), w.camera->yaw));
        w.RunFrames(1);
        Vec3 p = w.player->transform.position();
        // Tests a box 0.1 m smaller than the block on each side, so brushing its face does not
        // count as walking into it.
        ASSERT_FALSE(std::abs(p.x) < 3.9f && p.z > 4.1f && p.z < 5.9f) << "walked into the block at frame " << frame;
        reached = steer.Reached(p, 1.0f);
    }
    EXPECT_TRUE(reached);
}
