/*
 * Sends text commands through the driver and checks both the JSON answer and what the player,
 * camera and weapon did. DriverWorld adds a driver with the player commands to the shooter level,
 * and Do runs one line and hands back its answer. Commands that hold something, such as move and
 * fire, take effect over the frames the test runs afterwards, while goto runs its own frames until
 * it arrives or its time is up.
 */
#include <gtest/gtest.h>

#include "app/driver/driver.h"
#include "app/driver/player_commands.h"
#include "app/driver/value_json.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation_system.h"
#include "shooter_fixture.h"

using namespace shooter_testing;
using driver::Json;

namespace {

struct DriverWorld : ShooterWorld {
    DriverWorld() {
        driver::DriverOptions o;
        // Matches the world's frame length, so the driver's seconds agree with the frames the
        // world runs.
        o.frameSeconds = frameSeconds();
        d = std::make_unique<driver::Driver>(*this, o);
        driver::AddPlayerCommands(*d);
    }
    // Dereferences the result unchecked, so pass only lines that Execute answers.
    Json Do(const std::string& line) { return *d->Execute(line); }
    // A member of the derived type, so the driver is destroyed before the base world it was given.
    std::unique_ptr<driver::Driver> d;
};

}  // namespace

TEST(PlayerCommands, MoveLookFireAndDamageWorkThePlayerAsHandsWould) {
    DriverWorld w;
    w.BuildPlayer(100, 100, 10.0f);
    w.CreateObject("FireButton")->AddComponent<ShooterFireButton>();
    w.RunFrames(1);

    EXPECT_EQ(w.Do("player pos")["position"], Json::array({0.0, 0.0, 0.0}));
    EXPECT_TRUE(w.Do("player look 90 5")["ok"]);
    EXPECT_FLOAT_EQ(w.camera->yaw, 90.0f);
    EXPECT_FLOAT_EQ(w.camera->pitch, 5.0f);
    EXPECT_TRUE(w.Do("player move 0 1")["ok"]);
    w.RunFrames(50);
    Vec3 p = w.player->transform.position();
    EXPECT_NEAR(p.x, 4.0f, 0.05f) << "forward is where the camera looks: +x";
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
    EXPECT_TRUE(w.Do("player move 0 0")["ok"]);

    EXPECT_TRUE(w.Do("player fire on")["ok"]);
    // One second at 10 shots a second gives 10. The 10 frames after "fire off" would add about two
    // more if the trigger were still held.
    w.RunFrames(50);
    EXPECT_TRUE(w.Do("player fire off")["ok"]);
    w.RunFrames(10);
    EXPECT_EQ(w.weapon->shotsFired, 10);

    Json hurt = w.Do("player damage 30");
    EXPECT_TRUE(hurt["ok"]);
    EXPECT_EQ(hurt["health"], 70.0);
}

TEST(PlayerCommands, BadWordsGetAnErrorAndChangeNothing) {
    DriverWorld w;
    w.BuildPlayer();
    w.RunFrames(1);
    // Covers missing, unknown, fractional, negative and out-of-range words. The last line names an
    // object that exists, so the negative time alone must be what is refused.
    const char* bad[] = {
        "player",           "player jump",        "player move 2 0",   "player move x 0",     "player move 0",
        "player look 10",   "player look 10 nan", "player fire maybe",
        "player fire on",  // no fire button in this scene
        "player damage -5", "player damage 1.5",  "player aim legs",   "player goto Nowhere", "player goto Player -1",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        Json a = w.Do(line);
        EXPECT_FALSE(a["ok"]);
        EXPECT_TRUE(a["error"].is_string());
    }
    EXPECT_EQ(w.controller->health, 100.0f);
    EXPECT_EQ(VirtualJoystick::held(), Vec2(0.0f));
    EXPECT_FALSE(w.input->WantsToFire());
}

TEST(PlayerCommands, AimPutsTheScreenCentreOnTheNearestLivingMonster) {
    DriverWorld w;
    w.BuildPlayer();
    auto monster = [&](const std::string& name, Vec3 at) {
        Dummy* d = w.AddTarget(name, at);
        d->gameObject()->tag = "Enemy";
        GameObject* head = w.CreateObject("Head", d->gameObject());
        head->tag = "headshotDetector";
        head->transform.localPosition = Vec3(0, 1.3f, 0);
        // Lets a ray tell head from body: the body box ends at height 2.0 and the head spans 2.0
        // to 2.6.
        head->AddComponent<SphereCollider>()->radius = 0.3f;
        return d;
    };
    Dummy* near = monster("Near", Vec3(-5, 1, 6));
    monster("Far", Vec3(8, 1, 20));
    w.RunFrames(1);

    Json a = w.Do("player aim head");
    EXPECT_EQ(a["target"], "Near");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(w.camera->CenterRay(), hit, 100.0f));
    EXPECT_EQ(hit.gameObject->path(), "Near/Head");

    near->dead = true;
    EXPECT_EQ(w.Do("player aim enemy")["target"], "Far");
    ASSERT_TRUE(Physics::Raycast(w.camera->CenterRay(), hit, 100.0f));
    EXPECT_EQ(hit.gameObject->name, "Far");
}

TEST(PlayerCommands, GotoWalksTheMeshToTheObjectOrTimesOut) {
    DriverWorld w;
    NavigationSystem::Of(w);
    {
        World::BuildScope scope(w);
        auto* surface = w.CreateObject("Level")->AddComponent<NavMeshSurface>();
        surface->key = "shooter-goto-test";
        surface->geometry.AddGround(Vec3(0, 0, 0), 40.0f, 40.0f);
        // Spans x from -5 to 5 across the way to Mission, so a straight walk cannot arrive.
        surface->geometry.AddObstacle(Vec3(0, 1, 6), Vec3(10, 2, 2));
    }
    w.BuildPlayer();
    w.CreateObject("Mission")->transform.localPosition = Vec3(1, 0, 14);
    w.RunFrames(1);

    // Half a second covers about 2 m of the 14, so time runs out. That still answers ok, with
    // reached false.
    Json quick = w.Do("player goto Mission 0.5");
    EXPECT_TRUE(quick["ok"]);
    EXPECT_FALSE(quick["reached"]);
    EXPECT_EQ(VirtualJoystick::held(), Vec2(0.0f)) << "the stick is let go afterwards";

    // Walks on from where the short attempt stopped.
    Json a = w.Do("player goto Mission");
    EXPECT_TRUE(a["ok"]);
    EXPECT_TRUE(a["reached"]);
    EXPECT_TRUE(a.contains("frames"));
    Vec3 p = w.player->transform.position();
    EXPECT_LE(glm::length(Vec2(p.x - 1, p.z - 14)), 1.0f);
    EXPECT_LT(a["time"].get<double>(), 30.0);
}
