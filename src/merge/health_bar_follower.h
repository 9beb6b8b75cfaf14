// Keeps a unit's health bar over the unit on screen. The bar is a widget on a small canvas
// of the unit's own (so it comes and goes with the unit); every frame after the units have
// moved, this widget is placed where the main camera sees the point `height` above the
// unit, and hidden while that point is behind the camera.
#pragma once

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

class HealthBarFollower : public engine::Component {
    COMPONENT(HealthBarFollower)
public:
    engine::Handle<engine::GameObject> target;  // the unit
    float height = 2.0f;                        // above the unit's position

    void LateUpdate() override;

    // Whether the last placement found the point in front of the camera.
    bool onScreen() const { return onScreen_; }

private:
    bool onScreen_ = false;
    engine::Handle<engine::Camera> camera_;  // the main camera last found
};
