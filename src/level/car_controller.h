// A car on a route that stops for the player: while a collider tagged "Player" stands in the
// car's trigger, the route follower is switched off and the wheels stop turning.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class CarController : public engine::Component {
    COMPONENT(CarController)
public:
    engine::Handle<engine::GameObject> wheelObject;  // its children are the wheels
    std::vector<engine::Handle<engine::GameObject>> wheels = std::vector<engine::Handle<engine::GameObject>>(4);
    engine::Handle<engine::GameObject> path;  // the route follower that moves the car

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SetWheelsTurning(bool on);
};
