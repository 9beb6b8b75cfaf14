// Follows a target at a fixed offset, closing a share of the gap every frame (after all
// movement), and keeps looking at it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

class CameraFollow : public engine::Component {
    COMPONENT(CameraFollow)
public:
    engine::Handle<engine::GameObject> target;
    float followSpeed = 5.0f;
    engine::Vec3 offset{0.0f, 5.0f, -10.0f};

    void LateUpdate() override;
};
