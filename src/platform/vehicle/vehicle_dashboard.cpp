/*
 * Shows a vehicle's speed as text, rounding it to whole km/h and skipping the write while the
 * number is unchanged.
 */
#include "platform/vehicle/vehicle_dashboard.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/reflection.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

void VehicleDashboard::Update() {
    VehicleController* v = vehicle.get();
    Text* text = speedText.get();
    if (!v || !text) return;
    // Reversing shows a positive number too; 14 m/s is 50.4 and reads 50.
    const int kmh = static_cast<int>(std::lround(std::abs(v->speed()) * 3.6f));
    // shown_ starts at -1, which no speed yields, so the first reading is written.
    if (kmh == shown_) return;
    shown_ = kmh;
    text->text = fmt::format("{} km/h", kmh);
}

REFLECT(VehicleDashboard) {
    r.Field("vehicle", &VehicleDashboard::vehicle);
    r.Field("speedText", &VehicleDashboard::speedText);
}

}  // namespace engine
