// A pedal of the vehicle's control overlay: goes on a widget that takes hits. A finger down on
// it holds the pedal, lifting it lets go; a pedal that is hidden lets go.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class VehicleController;

class VehiclePedal : public Component {
    COMPONENT(VehiclePedal)
public:
    static constexpr int32_t kGas = 0;
    static constexpr int32_t kBrake = 1;

    Handle<VehicleController> vehicle;
    int32_t pedal = kGas;  // kGas or kBrake
    bool isPressed = false;

    void Press();
    void Release();

    void OnPointerDown(const PointerEvent& e) override { Press(); }
    void OnPointerUp(const PointerEvent& e) override { Release(); }
    void OnDisable() override { Release(); }

private:
    void Apply(bool down);
};

}  // namespace engine
