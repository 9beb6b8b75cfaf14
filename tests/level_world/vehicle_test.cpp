// The drivable car: the view switch, getting in and out, and driving on the mesh.
#include <cmath>
#include <string>

#include "level/ref.h"
#include "platform/core/camera.h"
#include "platform/input/virtual_joystick.h"
#include "platform/nav/nav_mesh.h"
#include "platform/shooter/third_person_camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_entry.h"
#include "platform/vehicle/vehicle_pedal.h"
#include "scenes/level_world.h"
#include "world_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Heading in degrees on the ground plane, taken from the forward vector: facing +z gives 0 and
// facing +x gives atan2(1, 0) = 90, so a right turn raises it. The result wraps at 180, so two
// headings compare simply only while neither has crossed that point.
float Yaw(const GameObject* o) {
    const Vec3 f = o->transform.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(RefTest, TheTwoSwitchesShowOneViewAndHideTheOther) {
    testing_support::TestWorld w;
    GameObject* tpc = w.CreateObject("TPC");
    GameObject* rccCamera = w.CreateObject("RCCCamera");
    GameObject* rccCanvas = w.CreateObject("RCCCanvas");
    rccCamera->SetActive(false);
    rccCanvas->SetActive(false);
    Ref* ref = nullptr;
    {
        // The scope holds back enabling until its closing brace, so ref has all three views set by
        // the time it comes alive.
        engine::World::BuildScope scope(w);
        ref = w.CreateObject("Views")->AddComponent<Ref>();
        ref->TPCCamera = tpc;
        ref->RCCCamera = rccCamera;
        ref->RCCCanvas = rccCanvas;
    }
    // Made after the scope has closed, so ref already holds Instance. Its own view fields are left
    // unset for the partial switch at the end.
    Ref* second = w.CreateObject("MoreViews")->AddComponent<Ref>();
    EXPECT_EQ(Ref::Instance.get(), ref) << "the first one created is shared";
    EXPECT_NE(Ref::Instance.get(), second);

    ref->SwitchToRCC();
    EXPECT_FALSE(tpc->activeSelf());
    EXPECT_TRUE(rccCamera->activeSelf());
    EXPECT_TRUE(rccCanvas->activeSelf());
    ref->SwitchToTPC();
    EXPECT_TRUE(tpc->activeSelf());
    EXPECT_FALSE(rccCamera->activeSelf());
    EXPECT_FALSE(rccCanvas->activeSelf());

    // A switch with parts missing changes what it has.
    second->RCCCamera = rccCamera;
    // Only RCCCamera is set on this one. The player camera was left on by the last SwitchToTPC and
    // must stay on, because second has no TPCCamera to turn off.
    second->SwitchToRCC();
    EXPECT_TRUE(rccCamera->activeSelf());
    EXPECT_TRUE(tpc->activeSelf());
}

// A parked car at (5, 0, -10) facing +z, with the player 5 m to its side. Each test starts from
// that layout, and GetIn() takes it on to the driving state.
class VehicleTest : public world_testing::WorldTest {
protected:
    void SetUp() override {
        Ground();
        player = Player({0.0f, 0.0f, -10.0f});
        tpc = w.CreateObject("PlayerCamera");
        tpc->tag = "MainCamera";
        tpc->AddComponent<engine::Camera>();
        tpc->AddComponent<engine::ThirdPersonCamera>()->target = player;
        hud = w.CreateObject("Canvas");
        hud->AddComponent<engine::Canvas>();
        // Lasts until SetUp returns, so the car's parts are enabled only after AddVehicle has
        // finished putting them together.
        engine::World::BuildScope scope(w);
        car = scenes::AddVehicle(nullptr, hud, {5.0f, 0.0f, -10.0f}, 0.0f, tpc);
    }
    // Finds hidden buttons too. Returns null when the path or its Button is missing, and the
    // callers here press the result without checking, so a renamed object crashes the test instead
    // of failing an expectation.
    engine::Button* ButtonNamed(const std::string& path) {
        GameObject* o = w.FindAny(path);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    engine::VehicleController* vehicle() { return car->GetComponent<engine::VehicleController>(); }
    engine::VehicleEntry* entry() { return car->GetComponent<engine::VehicleEntry>(); }
    // Needs the car where SetUp parked it: x = 3 puts the player 2 m from it. The frames before
    // the press let the entry notice the player. A failed ASSERT leaves only this helper, and the
    // calling test runs on.
    void GetIn() {
        player->transform.SetPosition({3.0f, 0.0f, -10.0f});
        w.RunFrames(2);
        ASSERT_TRUE(ButtonNamed("Canvas/EnterCarBtn")->Press());
        w.RunFrames(1);
    }

    GameObject* player = nullptr;
    GameObject* tpc = nullptr;
    GameObject* hud = nullptr;
    GameObject* car = nullptr;
};

TEST_F(VehicleTest, TheEnterButtonShowsOnlyWhileThePlayerStandsByTheCar) {
    w.RunFrames(2);
    GameObject* enter = w.FindAny("Canvas/EnterCarBtn");
    ASSERT_NE(enter, nullptr);
    EXPECT_FALSE(enter->activeSelf()) << "5 m away";
    // 3 m across and 1 m along from the car, about 3.16 m in all, which is near enough. The 5 m of
    // the start was not.
    player->transform.SetPosition({2.0f, 0.0f, -9.0f});
    w.RunFrames(1);
    EXPECT_TRUE(enter->activeSelf());
    player->transform.SetPosition({-5.0f, 0.0f, -10.0f});
    w.RunFrames(1);
    EXPECT_FALSE(enter->activeSelf());

    // Asked directly from too far, the car stays empty.
    EXPECT_FALSE(entry()->GetIn());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(w.log.Contains("nobody tagged 'Player' within"));
}

TEST_F(VehicleTest, GettingInSwitchesToTheCarsViewAndControlsAndGettingOutSwitchesBack) {
    GetIn();
    GameObject* eye = w.FindAny("VehicleCamera");
    GameObject* overlay = w.FindAny("VehicleCanvas");
    EXPECT_FALSE(player->activeSelf()) << "the player is in the car";
    EXPECT_TRUE(vehicle()->canControl);
    EXPECT_FALSE(tpc->activeSelf());
    EXPECT_TRUE(eye->activeSelf());
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(w.FindAny("Canvas/EnterCarBtn")->activeSelf());
    // The main camera has to follow the switch, and not just the active flags of the two camera
    // objects.
    EXPECT_EQ(engine::Camera::main(), eye->GetComponent<engine::Camera>());

    // Gas: the car drives off, the player rides along, the readout counts.
    w.FindAny("VehicleCanvas/GasPedal")->GetComponent<engine::VehiclePedal>()->Press();
    w.RunFor(2.0);
    // The car faces +z from z = -10, so this asks for more than 5 m of travel in the two seconds.
    EXPECT_GT(car->transform.position().z, -10.0f + 5.0f);
    // The player object is inactive during the ride, yet its position must keep up with the car,
    // up to rounding.
    EXPECT_LT(glm::distance(player->transform.position(), car->transform.position()), 1e-4f);
    EXPECT_NE(w.FindAny("VehicleCanvas/Speed/Text")->GetComponent<engine::Text>()->text, "0 km/h");

    ASSERT_TRUE(ButtonNamed("VehicleCanvas/ExitCarBtn")->Press());
    w.RunFrames(1);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(vehicle()->canControl);
    // The test never releases the pedal it pressed, so getting out has to clear it, or the empty
    // car would still have gas.
    EXPECT_FALSE(vehicle()->gasPedal) << "no foot left on a pedal";
    EXPECT_TRUE(tpc->activeSelf());
    EXPECT_FALSE(eye->activeSelf());
    EXPECT_FALSE(overlay->activeSelf());
    const float apart = glm::distance(player->transform.position(), car->transform.position());
    EXPECT_GT(apart, 1.5f);
    EXPECT_LT(apart, 4.0f);
    engine::NavMeshHit hit;
    // The search radius is only 0.2 m, so a hit means the player stands practically on the mesh
    // and not merely somewhere near it.
    EXPECT_TRUE(engine::NavMesh::SamplePosition(player->transform.position(), hit, 0.2f))
        << "stepped out onto the mesh";

    // Nobody drives: the car rolls to a halt.
    w.RunFor(5.0);
    EXPECT_FLOAT_EQ(vehicle()->speed(), 0.0f);
    EXPECT_FALSE(entry()->GetOut()) << "nobody to let out";
}

TEST_F(VehicleTest, TheCarTurnsOnlyWhileRollingBacksUpAndStopsAtTheMeshEdge) {
    GetIn();
    const float heading = Yaw(car);
    engine::VirtualJoystick::Hold({1.0f, 0.0f});  // full lock, no gas
    w.RunFor(1.0);
    EXPECT_NEAR(Yaw(car), heading, 0.01f) << "a standing car does not turn";

    engine::VirtualJoystick::Hold({1.0f, 1.0f});
    w.RunFor(1.5);
    // The car starts at heading 0, so the plain comparison works as long as the turn stays below
    // half a circle.
    EXPECT_GT(Yaw(car), heading + 10.0f) << "steering right while driving turns right";

    // Brake to a stop, then the same pedal backs up, never faster than reverse allows.
    engine::VirtualJoystick::Hold({0.0f, -1.0f});
    w.RunFor(4.0);
    EXPECT_LT(vehicle()->speed(), 0.0f);
    // Speed is signed and negative in reverse, so the limit is a lower bound, with a little room
    // for rounding.
    EXPECT_GE(vehicle()->speed(), -vehicle()->maxReverseSpeed - 1e-4f);

    // Straight ahead into the ground's edge: the car stops on the mesh.
    engine::VirtualJoystick::Hold({0.0f, 0.0f});
    // 10 m short of the edge at z = 30. The identity rotation points the car straight at it.
    car->transform.SetPosition({0.0f, 0.0f, 20.0f});
    car->transform.SetRotation(engine::Quat(1, 0, 0, 0));
    // Drops the reverse speed left from the step before, so the run at the edge starts from a
    // standstill.
    vehicle()->Halt();
    engine::VirtualJoystick::Hold({0.0f, 1.0f});
    w.RunFor(4.0);
    // Held against the edge it only ever creeps the last few centimetres.
    EXPECT_LT(vehicle()->speed(), 1.0f);
    EXPECT_LE(car->transform.position().z, world_testing::kHalfGround);
    // Together with the line above this places the car between z = 28.5 and 30: it did reach the
    // edge and did not cross it.
    EXPECT_GT(car->transform.position().z, world_testing::kHalfGround - 1.5f);
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition(car->transform.position(), hit, 0.2f));
}

}  // namespace
