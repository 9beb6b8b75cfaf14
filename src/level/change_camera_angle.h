// Holds the level's third-person camera for whoever wants to change its angle.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class ThirdPersonCamera;
}

class ChangeCameraAngle : public engine::Component {
    COMPONENT(ChangeCameraAngle)
public:
    static engine::Handle<ChangeCameraAngle> instance;
    engine::Handle<engine::ThirdPersonCamera> cameraScr;

    void Awake() override;
    void Start() override;
};
