// The camera that follows a vehicle from behind and above. It swings round with the vehicle's
// heading, closing on its place a little each frame so turns and stops feel smooth, and looks
// at a point just above the vehicle. The scene puts the engine's Camera on the same object;
// being switched on puts it straight in its place, so a view switch never sweeps across the map.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class VehicleCamera : public Component {
    COMPONENT(VehicleCamera)
public:
    Handle<GameObject> target;  // the vehicle
    float distance = 7.5f;      // behind it
    float height = 3.2f;        // above it
    float lookHeight = 1.0f;    // the point looked at, above the vehicle's position
    float followSpeed = 4.0f;   // per second; 0 stands still, large values stick to the place

    // Where the camera wants to be now.
    Vec3 DesiredPosition() const;
    // Straight to that place, looking at the vehicle.
    void Snap();

    void OnEnable() override { Snap(); }
    void LateUpdate() override;
};

}  // namespace engine
