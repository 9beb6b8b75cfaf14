// The gun screen's drag to turn: a press that lands on a model starts a drag, and the model's
// angle about the vertical follows the pointer's sideways distance from where it went down.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

class RotateGun : public engine::Component {
    COMPONENT(RotateGun)
public:
    float rotationSpeed = 1.0f;  // degrees per pixel
    bool isRotating = false;
    engine::Vec3 mouseStartPosition{0.0f};                  // screen point where the drag began
    engine::Handle<engine::GameObject> gunObjec;            // the turned model
    engine::Handle<engine::GameObject> rotateToViewObject;  // hint shown while not dragging

    void Update() override;
};
