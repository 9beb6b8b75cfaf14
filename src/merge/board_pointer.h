// Presses on the board itself: a press that no widget takes goes to the scene object whose
// collider lies under the pointer, and that object's components get OnPointerDown, then
// OnPointerDrag every frame while the pointer is held, then OnPointerUp, as widgets get them.
// One finger (or the mouse button) at a time; it reads the pointer from Input each frame.
//
// Also the two conversions heroes need while they are dragged: a canvas point to the main
// camera's screen point, and a screen point at a depth back into the world.
#pragma once

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/physics.h"

class BoardPointer : public engine::Component {
    COMPONENT(BoardPointer)
public:
    int32_t layerMask = engine::Physics::kDefaultRaycastLayers;  // what a press can pick

    void Update() override;
    void OnDisable() override;

    // The object that took the press being held, or null.
    engine::GameObject* pressed() const { return pressed_.get(); }

    // A canvas point (1280x720, origin top left) as a screen point of `camera` (origin
    // bottom left, in its pixels).
    static engine::Vec2 CanvasToScreen(const engine::Camera& camera, engine::Vec2 canvasPoint);
    // The world point `screen.z` units in front of `camera` along the ray through the screen
    // point `screen.x`, `screen.y`.
    static engine::Vec3 ScreenToWorldPoint(const engine::Camera& camera, const engine::Vec3& screen);

private:
    void Press(engine::Vec2 at);
    void Drag(engine::Vec2 at);
    void Release(engine::Vec2 at);

    engine::Handle<engine::GameObject> pressed_;
    bool holding_ = false;
    int finger_ = -1;  // the touch that holds, or -1 for the mouse
    engine::Vec2 pressPosition_{0.0f};
    engine::Vec2 last_{0.0f};
};
