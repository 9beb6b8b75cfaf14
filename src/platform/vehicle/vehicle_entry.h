// Getting a driver into and out of a vehicle. While nobody drives, the enter control (a HUD
// button) is shown whenever the object tagged `driverTag` stands within `enterRange`; GetIn
// takes that object off the field (it is switched off and carried along with the vehicle, so
// whatever follows it finds it where the vehicle is) and hands the vehicle its controls.
// GetOut puts the driver back on its feet beside the door, on the navigation mesh when one is
// loaded (the other side when the door's side is blocked), facing the way the vehicle faces.
//
// Views are not this component's business: the scene binds its controls to both this and
// whatever switches the cameras.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class VehicleController;

class VehicleEntry : public Component {
    COMPONENT(VehicleEntry)
public:
    Handle<VehicleController> vehicle;  // the one on this object when unset
    std::string driverTag = "Player";
    float enterRange = 4.0f;             // metres from the vehicle's position
    Vec3 exitOffset{-2.2f, 0.0f, 0.0f};  // where the driver steps out, in the vehicle's space
    Handle<GameObject> enterControl;     // shown while a driver may get in
    Handle<GameObject> driver;           // in the seat now; empty while nobody drives

    bool isDriving() const { return static_cast<bool>(driver); }
    // Someone may get in now: nobody drives, and a driver stands within range.
    bool CanEnter() const;
    // False (with a log line) when nobody is in range or someone already drives.
    bool GetIn();
    // False when nobody drives.
    bool GetOut();

    void Start() override;
    void Update() override;

private:
    GameObject* Candidate();
    VehicleController* Vehicle() const;
    Vec3 ExitPoint() const;
    void ShowEnterControl(bool show);

    Handle<GameObject> candidate_;  // the tagged object, cached between lookups
    uint64_t nextLookupFrame_ = 0;
    bool seated_ = false;  // GetIn put someone in the seat
};

}  // namespace engine
