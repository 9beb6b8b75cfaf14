// The bot's look: the angles it turns to put the screen centre on a monster, and how fast.
#include "app/autoplay/aim.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using engine::Vec3;

struct Rig {
    testing_support::TestWorld w;
    engine::ThirdPersonCamera* camera;

    Rig() {
        engine::GameObject* player = w.CreateObject("Player");
        player->transform.SetPosition({2.0f, 0.0f, -3.0f});
        camera = w.CreateObject("Camera")->AddComponent<engine::ThirdPersonCamera>();
        camera->target = player;
        camera->SetAngles(30.0f, 5.0f);
    }
};

float DistanceToCentreRay(const engine::ThirdPersonCamera& c, const Vec3& p) {
    const engine::Ray r = c.CenterRay();
    const Vec3 d = glm::normalize(r.direction);
    const Vec3 v = p - r.origin;
    return glm::length(v - d * glm::dot(v, d));
}

TEST(Aim, TheAnglesFoundPutTheScreenCentreOnThePointWithoutMovingTheCamera) {
    Rig rig;
    for (const Vec3 point : {Vec3(10.0f, 1.0f, 12.0f), Vec3(-15.0f, 0.5f, -20.0f), Vec3(3.0f, 1.7f, 6.0f)}) {
        rig.camera->SetAngles(30.0f, 5.0f);
        const autoplay::LookAngles want = autoplay::AnglesToward(*rig.camera, point);
        EXPECT_FLOAT_EQ(rig.camera->yaw, 30.0f);
        rig.camera->SetAngles(want.yaw, want.pitch);
        EXPECT_LT(DistanceToCentreRay(*rig.camera, point), 0.01f) << point.x << " " << point.z;
        EXPECT_LT(autoplay::AngleOff(*rig.camera, want), 1e-3f);
    }
}

TEST(Aim, TheThumbTurnsTheShortWayAtMostItsStepAndAllowsForSensitivity) {
    Rig rig;
    rig.camera->sensitivity = 2.0f;
    rig.camera->SetAngles(170.0f, 0.0f);
    // -170 lies 20 degrees to the right, not 340 to the left.
    engine::Vec2 drag = autoplay::LookDragToward(*rig.camera, {-170.0f, 3.0f}, 5.0f);
    EXPECT_FLOAT_EQ(drag.x, 2.5f);
    EXPECT_FLOAT_EQ(drag.y, 1.5f);
    // Beyond the pitch limit the thumb stops at the limit.
    rig.camera->SetAngles(0.0f, rig.camera->maxPitch - 1.0f);
    drag = autoplay::LookDragToward(*rig.camera, {0.0f, 89.0f}, 30.0f);
    EXPECT_FLOAT_EQ(drag.y, 0.5f);
}

}  // namespace
