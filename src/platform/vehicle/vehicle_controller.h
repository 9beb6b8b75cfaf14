// A drivable car body. While a driver is in (`canControl`), the movement stick drives it (forward
// and back are gas and brake, sideways steers) together with the overlay's pedals; without one it
// rolls to a halt. It turns like a car, by its speed and front-wheel angle, so it cannot turn on
// the spot, and with a navigation mesh loaded it keeps to the mesh: an edge stops it dead.
//
// Per frame it costs a few multiplications while parked and one mesh ray while moving.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class VehicleController : public Component {
    COMPONENT(VehicleController)
public:
    float maxSpeed = 14.0f;           // m/s forward
    float maxReverseSpeed = 4.0f;     // m/s backward
    float acceleration = 5.0f;        // m/s² at full gas
    float brakeDeceleration = 12.0f;  // m/s² at full brake
    float coastDeceleration = 2.0f;   // m/s² with no pedal down
    float maxSteerAngle = 30.0f;      // front wheels at full lock, degrees
    float wheelBase = 2.6f;           // metres between the axles: how tight it turns
    float wheelRadius = 0.4f;         // for the wheels' spin
    bool keepOnNavMesh = true;
    bool canControl = false;  // a driver is in

    // Each wheel object turns about its own x axis as the car rolls; the steering ones also
    // turn about their up axis with the steering.
    std::vector<Handle<GameObject>> wheels;
    std::vector<Handle<GameObject>> steeringWheels;

    // The overlay's pedals, held down or not.
    bool gasPedal = false;
    bool brakePedal = false;

    // Signed speed along the car's forward, m/s.
    float speed() const { return speed_; }
    // The inputs the last frame drove with, each -1..1.
    float throttleInput() const { return throttle_; }
    float steerInput() const { return steer_; }
    // Stops at once (the car was put somewhere by code).
    void Halt() { speed_ = 0.0f; }

    void Update() override;

private:
    void ReadInputs();
    void Accelerate(float dt);
    void Drive(float dt);
    void TurnWheels(float dt);

    float speed_ = 0.0f;
    float throttle_ = 0.0f;
    float steer_ = 0.0f;
    float spin_ = 0.0f;  // degrees the wheels have rolled, kept within one turn
};

}  // namespace engine
