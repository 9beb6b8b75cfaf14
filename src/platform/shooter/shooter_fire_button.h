// The on-screen fire button: goes on a widget that takes hits. A finger down on it holds the
// shooter input's trigger, lifting it lets go; code may hold and release it the same way
// (Press / Release). A button that is hidden lets go.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class ShooterInput;

class ShooterFireButton : public Component {
    COMPONENT(ShooterFireButton)
public:
    Handle<ShooterInput> input;  // the scene's shooter input when unset
    bool isPressed = false;

    // Down state: sets the input's firing flag and its shot input in use.
    void Press();
    // Up state: clears both.
    void Release();

    void OnPointerDown(const PointerEvent& e) override { Press(); }
    void OnPointerUp(const PointerEvent& e) override { Release(); }
    void OnDisable() override;

private:
    ShooterInput* Input();
};

}  // namespace engine
