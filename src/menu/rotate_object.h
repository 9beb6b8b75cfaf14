// A decoration that spins about one of its own axes a fixed angle every frame.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class RotateObject : public engine::Component {
    COMPONENT(RotateObject)
public:
    std::string axisName = "y";              // "x", "y" or "z"
    float speed = 1.0f;                      // degrees per frame
    engine::Handle<engine::Component> anim;  // the object's animation controller, optional

    void Awake() override;  // the animation starts 0.75 s later
    void Update() override;
    void EnableAnimator();
};
