/*
 * Turns touches or mouse button 0 into down, drag and up events for one scene object at a time.
 * Update has two states: idle, it waits for a new touch or click and calls Press; holding, it
 * follows only that finger or button, calling Drag until Release. The three steps share pressed_,
 * which stays empty when a widget took the press or the ray hit nothing, and Send then delivers
 * nothing.
 */
#include "merge/board_pointer.h"

#include <cmath>

#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_event.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Sends one pointer step to the enabled components of an object; a handler may switch things
// off or destroy them, so each one is looked at just before its turn.
void Send(engine::GameObject* o, void (engine::Component::*step)(const engine::PointerEvent&),
          const engine::PointerEvent& e) {
    if (!o || !o->alive()) return;
    std::vector<engine::Handle<engine::Component>> targets;
    for (const auto& c : o->components()) targets.emplace_back(c.get());
    for (const auto& h : targets)
        if (engine::Component* c = h.get(); c && c->isActiveAndEnabled()) (c->*step)(e);
}

}  // namespace

Vec2 BoardPointer::CanvasToScreen(const engine::Camera& camera, Vec2 p) {
    // Scales by the camera's pixel size and flips y. With a 1280x720 canvas and a 1920x1080
    // camera, (320, 180) becomes (480, 810).
    return {p.x * camera.pixelWidth() / engine::CanvasWidth(),
            (engine::CanvasHeight() - p.y) * camera.pixelHeight() / engine::CanvasHeight()};
}

Vec3 BoardPointer::ScreenToWorldPoint(const engine::Camera& camera, const Vec3& screen) {
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float vx = camera.pixelWidth() > 0.0f ? screen.x / camera.pixelWidth() : 0.5f;
    const float vy = camera.pixelHeight() > 0.0f ? screen.y / camera.pixelHeight() : 0.5f;
    // The depth runs along the camera's forward axis, not along the slanted ray. With a 60 degree
    // field of view and depth 10, the top edge lies 10 * tan(30°), about 5.77 units, above the
    // centre. A camera without pixel size uses the centre.
    const Vec3 local((vx * 2.0f - 1.0f) * tanHalf * camera.aspect() * screen.z, (vy * 2.0f - 1.0f) * tanHalf * screen.z,
                     screen.z);
    return camera.transform().position() + camera.transform().TransformDirection(local);
}

void BoardPointer::Update() {
    using engine::Input;
    if (!holding_) {
        for (const engine::Touch& t : Input::touches())
            if (t.phase == engine::TouchPhase::Began) {
                finger_ = t.fingerId;
                Press(t.position);
                return;
            }
        if (Input::GetMouseButtonDown(0)) {
            finger_ = -1;
            Press(Input::mousePosition());
        }
        return;
    }
    if (finger_ < 0) {
        if (Input::GetMouseButton(0))
            Drag(Input::mousePosition());
        else
            Release(Input::mousePosition());
        return;
    }
    for (const engine::Touch& t : Input::touches())
        if (t.fingerId == finger_) {
            if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)
                Release(t.position);
            else
                Drag(t.position);
            return;
        }
    Release(last_);  // the finger went away without an end we saw
}

void BoardPointer::OnDisable() {
    // Update stops while disabled, so the pressed object gets its OnPointerUp here and is not left
    // in a drag.
    if (holding_) Release(last_);
}

void BoardPointer::Press(Vec2 at) {
    // Set before the early returns: a press that hits nothing still holds the pointer until it is
    // released.
    holding_ = true;
    pressPosition_ = last_ = at;
    pressed_.reset();
    // A widget under the finger takes the press through the event system.
    if (engine::EventSystem::Raycast(*gameObject()->world(), at)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(CanvasToScreen(*camera, at)), hit,
                                  engine::Physics::kInfinity, layerMask, engine::QueryTriggerInteraction::Ignore))
        return;
    pressed_ = engine::Handle<engine::GameObject>(hit.gameObject);
    Send(hit.gameObject, &engine::Component::OnPointerDown, engine::PointerEvent{at, Vec2(0.0f), 0, at});
}

void BoardPointer::Drag(Vec2 at) {
    const Vec2 delta = at - last_;
    last_ = at;
    Send(pressed_.get(), &engine::Component::OnPointerDrag, engine::PointerEvent{at, delta, 0, pressPosition_});
}

void BoardPointer::Release(Vec2 at) {
    holding_ = false;
    finger_ = -1;
    engine::GameObject* o = pressed_.get();
    // Cleared before sending, so a handler that asks pressed() during OnPointerUp already gets
    // null.
    pressed_.reset();
    Send(o, &engine::Component::OnPointerUp, engine::PointerEvent{at, at - last_, 0, pressPosition_});
}

REFLECT(BoardPointer) {
    r.Field("layerMask", &BoardPointer::layerMask);
    r.Getter<engine::Handle<engine::GameObject>>(
        "pressed", [](BoardPointer& p) { return engine::Handle<engine::GameObject>(p.pressed()); });
}
