// Remembers whether the player is running, for the camera rig; it also restarts the level.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

class AutoRotateCameraOnRun : public engine::Component {
    COMPONENT(AutoRotateCameraOnRun)
public:
    static engine::Handle<AutoRotateCameraOnRun> Instance;
    bool isRunning = false;

    void Start() override;
    void SetIsRunning(bool x);
    void Restart();
};
