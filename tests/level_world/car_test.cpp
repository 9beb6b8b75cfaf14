// Cars on a route stop, wheels and all, while the player stands in their trigger.
#include <string>

#include "level/car_controller.h"
#include "menu/rotate_object.h"
#include "platform/vehicle/route_follower.h"
#include "world_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Builds a car out of a trigger box, spinning wheels and a route object, then runs real frames so
// that trigger contact, CarController and RouteFollower act together. The tests judge the outcome
// from outside: whether the route is active, whether the wheels' RotateObject components are
// enabled, and where the body is.
class CarTest : public world_testing::WorldTest {
protected:
    struct Car {
        GameObject* body;
        // Not a child of the body, so switching the route off stops the driving but leaves the
        // body and its trigger active to notice the player leaving.
        GameObject* route;
        CarController* controller;
    };

    // A car driving along +z from the origin, with a trigger 6 m long around it.
    Car MakeCar(int wheelCount = 4) {
        engine::World::BuildScope scope(w);
        Car c{};
        c.body = w.CreateObject("Car");
        auto* trigger = c.body->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vec3(3.0f, 2.0f, 6.0f);
        // Relative to the body the box spans x -1.5 to 1.5, y 0 to 2 and z -3 to 3. A player 2 m
        // ahead is inside it, one 10 m to the side is not.
        trigger->center = Vec3(0.0f, 1.0f, 0.0f);
        GameObject* wheels = w.CreateObject("Wheels", c.body);
        for (int i = 0; i < wheelCount; ++i) {
            auto* turn = w.CreateObject("Wheel" + std::to_string(i), wheels)->AddComponent<RotateObject>();
            turn->axisName = "x";
            turn->speed = 10.0f;
        }
        c.route = w.CreateObject("Route");
        // At 5 m/s the end is 40 s away, longer than a test here drives, so reaching it cannot be
        // mistaken for a stop.
        w.CreateObject("End", c.route)->transform.SetPosition({0.0f, 0.0f, 200.0f});
        auto* follower = c.route->AddComponent<engine::RouteFollower>();
        follower->vehicle = c.body;
        follower->speed = 5.0f;
        c.controller = c.body->AddComponent<CarController>();
        c.controller->wheelObject = wheels;
        c.controller->path = c.route;
        return c;
    }
    static bool WheelsTurning(const Car& c) {
        bool all = true;
        for (GameObject* wheel : c.body->Find("Wheels")->children())
            all &= wheel->GetComponent<RotateObject>()->enabled();
        return all;
    }
    // Not the opposite of WheelsTurning: with some wheels on and some off both are false, and with
    // no wheels both are true.
    static bool WheelsStill(const Car& c) {
        for (GameObject* wheel : c.body->Find("Wheels")->children())
            if (wheel->GetComponent<RotateObject>()->enabled()) return false;
        return true;
    }
};

TEST_F(CarTest, APlayerInTheTriggerKeepsTheCarAndItsWheelsStillAndLeavingRestartsBoth) {
    Car car = MakeCar();
    w.RunFrames(10);
    const float before = car.body->transform.position().z;
    EXPECT_GT(before, 0.5f) << "the route moves the car";
    EXPECT_TRUE(WheelsTurning(car));

    // The player steps in front of the car, inside its trigger.
    GameObject* player = Player({0.0f, 0.0f, before + 2.0f});
    // The contact needs a moment to reach the controller, so the reference pose is read only after
    // these frames. At 5 m/s an unstopped car would then cover 10 m in the two seconds that
    // follow.
    w.RunFrames(2);
    const Vec3 stopped = car.body->transform.position();
    const engine::Quat wheel = car.body->Find("Wheels")->child(0)->transform.localRotation;
    w.RunFor(2.0);
    EXPECT_FALSE(car.route->activeSelf());
    EXPECT_TRUE(WheelsStill(car));
    EXPECT_LT(glm::distance(car.body->transform.position(), stopped), 1e-5f) << "held while the player stays";
    EXPECT_EQ(car.body->Find("Wheels")->child(0)->transform.localRotation, wheel);

    // The player walks off to the side: the car drives on.
    player->transform.SetPosition({10.0f, 0.0f, stopped.z});
    w.RunFrames(3);
    EXPECT_TRUE(car.route->activeSelf());
    EXPECT_TRUE(WheelsTurning(car));
    w.RunFor(1.0);
    EXPECT_GT(car.body->transform.position().z, stopped.z + 3.0f);
}

TEST_F(CarTest, OnlyThePlayerStopsTheCar) {
    Car car = MakeCar();
    w.RunFrames(2);
    // One metre ahead is well within the trigger's 3 m reach, so distance cannot be why the car
    // drives on.
    Tagged("Monster", "Enemy", car.body->transform.position() + Vec3(0.0f, 0.0f, 1.0f));
    w.RunFrames(5);
    EXPECT_TRUE(car.route->activeSelf());
    EXPECT_TRUE(WheelsTurning(car));
}

TEST_F(CarTest, TheWheelListFollowsTheWheelHoldersChildren) {
    struct Case {
        int children;
        size_t listSize;
    };
    // Four entries to start with; a car with more wheels than that gets room for all of them.
    for (const Case c : {Case{0, 4}, Case{3, 4}, Case{4, 4}, Case{6, 6}}) {
        Car car = MakeCar(c.children);
        w.RunFrames(1);
        const auto& wheels = car.controller->wheels;
        ASSERT_EQ(wheels.size(), c.listSize) << c.children;
        GameObject* holder = car.body->Find("Wheels");
        for (size_t k = 0; k < wheels.size(); ++k) {
            // With three children, entries 0 to 2 hold the wheels in child order and entry 3 is
            // null.
            if (k < static_cast<size_t>(c.children))
                EXPECT_EQ(wheels[k].get(), holder->child(k)) << c.children;
            else
                EXPECT_EQ(wheels[k].get(), nullptr) << c.children;
        }
        // With six wheels every one of them stops for the player.
        Player(car.body->transform.position());
        w.RunFrames(2);
        EXPECT_TRUE(WheelsStill(car)) << c.children;
        // The cases share one world and each car starts at the origin, so a player left behind
        // would hold the next car. The wheels reference above points into the controller and must
        // not be used from here on.
        w.Destroy(car.body);
        w.Destroy(car.route);
        for (GameObject* p : w.FindGameObjectsWithTag("Player")) w.Destroy(p);
        w.RunFrames(1);
    }
}

}  // namespace
