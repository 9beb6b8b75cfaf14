// Runs waiting routines for plain objects (such as CameraShake), which cannot own routines
// themselves.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

class RoutineRunner : public engine::Component {
    COMPONENT(RoutineRunner)
public:
    static engine::Handle<RoutineRunner> instance;  // the last one created; empty when none

    void Awake() override;
};
