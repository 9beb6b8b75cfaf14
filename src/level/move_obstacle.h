// Spins its object about its own up axis at a steady rate.
#pragma once

#include "platform/core/component.h"

class moveObstacle : public engine::Component {
    COMPONENT(moveObstacle)
public:
    float speed = 5.0f;  // degrees per second

    void Update() override;
};
