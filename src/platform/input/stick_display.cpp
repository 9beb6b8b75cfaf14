/*
 * Places the base and knob widgets each LateUpdate, from the finger while one holds the stick and
 * from the joystick's value otherwise.
 */
#include "platform/input/stick_display.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/input/touch_controls.h"
#include "platform/input/virtual_joystick.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

void MoveTo(GameObject* widget, Vec2 offset) {
    if (!widget) return;
    if (auto* rt = widget->GetComponent<RectTransform>()) rt->anchoredPosition = offset;
}

}  // namespace

void StickDisplay::LateUpdate() {
    Vec2 baseOffset{0.0f}, knobOffset{0.0f};
    if (auto finger = TouchControls::stick()) {
        // With the resting centre at (200, 500) and the finger down at (230, 480), the base moves
        // by (30, -20).
        baseOffset = finger->centre - RectOf(gameObject()).center();
        knobOffset = finger->knob - finger->centre;
    } else {
        // Canvas y points down; the stick's y points forward.
        const Vec2 v = ClampStick(VirtualJoystick::value());
        // Full forward (0, 1) puts the knob one radius up the screen; baseOffset stays zero, which
        // returns the base to rest.
        knobOffset = Vec2(v.x, -v.y) * TouchControls::kStickRadius;
    }
    MoveTo(base.get(), baseOffset);
    MoveTo(knob.get(), knobOffset);
}

REFLECT(StickDisplay) {
    r.Field("base", &StickDisplay::base);
    r.Field("knob", &StickDisplay::knob);
}

}  // namespace engine
