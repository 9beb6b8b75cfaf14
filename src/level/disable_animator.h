// Bound to an animation event: stops the animator of its own object, freezing the pose.
#pragma once

#include "platform/core/component.h"

class DisableAnimator : public engine::Component {
    COMPONENT(DisableAnimator)
public:
    void DisableNow();
};
