// Switches the view between the third-person camera and the vehicle's camera and control
// overlay, for the enter-vehicle and exit-vehicle controls.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

class Ref : public engine::Component {
    COMPONENT(Ref)
public:
    engine::Handle<engine::GameObject> RCCCanvas;  // the vehicle's control overlay
    engine::Handle<engine::GameObject> RCCCamera;  // the vehicle camera
    engine::Handle<engine::GameObject> TPCCamera;  // the third-person camera
    static engine::Handle<Ref> Instance;
    // Scene values no code reads.
    engine::Handle<engine::GameObject> EnterCarBtn;
    float horizonalSpeed = 0.0f;
    float verticalSpeed = 0.0f;
    engine::Handle<engine::GameObject> one;
    engine::Handle<engine::GameObject> two;
    engine::Handle<engine::GameObject> three;
    engine::Handle<engine::GameObject> four;

    void Awake() override;
    void SwitchToRCC();
    void SwitchToTPC();
};
