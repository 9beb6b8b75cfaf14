// An effect that removes its own object a set time after it starts.
#pragma once

#include "platform/core/component.h"

class DestroyAfterDelay : public engine::Component {
    COMPONENT(DestroyAfterDelay)
public:
    float delay = 0.0f;  // seconds

    void Start() override;
    void DestroyNow();
};
