// The speed readout of the vehicle's control overlay, in whole km/h; it writes the text only
// when the number changes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class Text;
class VehicleController;

class VehicleDashboard : public Component {
    COMPONENT(VehicleDashboard)
public:
    Handle<VehicleController> vehicle;
    Handle<Text> speedText;

    void Update() override;

private:
    int shown_ = -1;
};

}  // namespace engine
