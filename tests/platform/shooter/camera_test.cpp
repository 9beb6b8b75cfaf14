// The over-the-shoulder camera keeps out of whatever comes between it and the player.
#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "shooter_fixture.h"

namespace {

using namespace shooter_testing;

// The player stands at the origin looking along +z, so the camera stands 4 m behind (-z) and
// 0.7 m to the right (+x) of a pivot 1.6 m up.
TEST(ThirdPersonCamera, PullsInFrontOfWhatComesBetweenItAndThePlayerButNotForThePlayerOrATrigger) {
    struct Case {
        const char* what;
        Vec3 at, size;
        bool trigger;
        float wantReach;  // how far behind the shoulder the camera may stand at most
    };
    const std::vector<Case> cases = {
        {"nothing in the way", Vec3(0, 1.6f, -20), Vec3(1), false, 4.0f},
        {"a wall behind", Vec3(0.7f, 1.6f, -2.0f), Vec3(6, 4, 0.5f), false, 2.0f - 0.25f - 0.25f},
        {"a boss-sized monster behind", Vec3(0.7f, 1.0f, -3.0f), Vec3(2, 3, 2), false, 2.0f - 0.25f},
        {"a trigger behind", Vec3(0.7f, 1.6f, -2.0f), Vec3(6, 4, 0.5f), true, 4.0f},
        {"a wall on the right shoulder", Vec3(0.5f, 1.6f, 0.0f), Vec3(0.2f, 4, 6), false, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShooterWorld w;
        w.BuildPlayer();
        w.player->AddComponent<CapsuleCollider>();  // the player's own body never pushes it
        GameObject* thing = w.AddWall("Thing", c.at, c.size);
        thing->GetComponent<BoxCollider>()->isTrigger = c.trigger;
        w.RunFrames(2);
        const Vec3 cam = w.camera->transform().position();
        EXPECT_LE(w.camera->reach(), c.wantReach + 1e-3f);
        if (c.wantReach >= 4.0f) {
            EXPECT_NEAR(w.camera->reach(), 4.0f, 1e-3f);
        }
        // Never inside it: the camera is out of the box by at least its lens room.
        if (!c.trigger) {
            const Vec3 lo = c.at - c.size * 0.5f, hi = c.at + c.size * 0.5f;
            const bool inside = glm::all(glm::greaterThan(cam, lo)) && glm::all(glm::lessThan(cam, hi));
            EXPECT_FALSE(inside) << cam.x << " " << cam.y << " " << cam.z;
        }
        EXPECT_LT(cam.z, 0.0f) << "still behind the player";
    }
}

TEST(ThirdPersonCamera, EasesBackOutOnceTheWayIsClear) {
    ShooterWorld w;
    w.BuildPlayer();
    GameObject* wall = w.AddWall("Wall", Vec3(0.7f, 1.6f, -2.0f));
    w.RunFrames(2);
    const float pulled = w.camera->reach();
    ASSERT_LT(pulled, 2.0f);
    w.Destroy(wall);
    w.RunFrames(2);
    EXPECT_GT(w.camera->reach(), pulled);
    EXPECT_LT(w.camera->reach(), 4.0f) << "not back in one jump";
    w.RunFor(1.0f);
    EXPECT_NEAR(w.camera->reach(), 4.0f, 1e-4f);
}

}  // namespace
