#include "platform/vehicle/vehicle_pedal.h"

#include "platform/core/reflection.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

void VehiclePedal::Apply(bool down) {
    isPressed = down;
    VehicleController* v = vehicle.get();
    if (!v) return;
    if (pedal == kBrake)
        v->brakePedal = down;
    else
        v->gasPedal = down;
}

void VehiclePedal::Press() { Apply(true); }

void VehiclePedal::Release() {
    // Only a pedal that was down lets go, so one hidden pedal never lifts another's foot.
    if (isPressed) Apply(false);
}

REFLECT(VehiclePedal) {
    r.Field("vehicle", &VehiclePedal::vehicle);
    r.Field("pedal", &VehiclePedal::pedal);
    r.Field("isPressed", &VehiclePedal::isPressed);
    r.Op("Press", &VehiclePedal::Press);
    r.Op("Release", &VehiclePedal::Release);
}

}  // namespace engine
