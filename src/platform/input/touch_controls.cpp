/*
 * Turns at most one finger on each half of the canvas into movement or camera turning. A slot
 * belongs to the pointer id that filled it until that pointer lifts or is canceled, and other ids
 * are ignored. The stick sends its displacement from the touch-down point, while looking adds up
 * successive steps.
 */
#include "platform/input/touch_controls.h"

#include "platform/input/look_drag.h"
#include "platform/input/virtual_joystick.h"
#include "platform/ui/canvas.h"

namespace engine {
namespace {

struct Finger {
    int id = -1;
    Vec2 start{0.0f};
    Vec2 last{0.0f};
};
std::optional<Finger> g_stick, g_look;

// Canvas y points down; the stick's y points forward.
Vec2 StickFrom(const Finger& f) {
    const Vec2 d = (f.last - f.start) / TouchControls::kStickRadius;
    return ClampStick(Vec2(d.x, -d.y));
}

}  // namespace

bool TouchControls::PointerDown(Vec2 p, int id) {
    const bool left = p.x < CanvasWidth() * 0.5f;
    std::optional<Finger>& slot = left ? g_stick : g_look;
    // A second finger on an occupied half is refused, and the first keeps control.
    if (slot) return false;
    slot = Finger{id, p, p};
    // Zero means held but centred, unlike the nullopt sent on release.
    if (left) VirtualJoystick::SetDrag(Vec2(0.0f));
    return true;
}

void TouchControls::PointerMove(Vec2 p, int id) {
    if (g_stick && g_stick->id == id) {
        g_stick->last = p;
        VirtualJoystick::SetDrag(StickFrom(*g_stick));
    } else if (g_look && g_look->id == id) {
        LookDrag::Add((p - g_look->last) * kLookDegreesPerUnit);
        // Moving on makes each step count once: x going 100, 104, 110 adds 4, then 6.
        g_look->last = p;
    }
}

void TouchControls::PointerUp(Vec2 p, int id) {
    if (g_stick && g_stick->id == id) {
        g_stick.reset();
        VirtualJoystick::SetDrag(std::nullopt);
    } else if (g_look && g_look->id == id) {
        // The stretch between the last move and the lift still turns the camera.
        LookDrag::Add((p - g_look->last) * kLookDegreesPerUnit);
        g_look.reset();
    }
}

void TouchControls::PointerCancel(int id) {
    if (g_stick && g_stick->id == id) {
        g_stick.reset();
        VirtualJoystick::SetDrag(std::nullopt);
    } else if (g_look && g_look->id == id) {
        g_look.reset();
    }
}

void TouchControls::MouseLook(Vec2 d) { LookDrag::Add(d * kMouseDegreesPerUnit); }

void TouchControls::CancelAll() {
    g_stick.reset();
    g_look.reset();
    VirtualJoystick::SetDrag(std::nullopt);
}

std::optional<TouchControls::StickView> TouchControls::stick() {
    if (!g_stick) return std::nullopt;
    const Vec2 v = StickFrom(*g_stick);
    // Built from the same clamped value the joystick receives, with y flipped back to canvas
    // direction, so the drawn knob agrees with the movement.
    return StickView{g_stick->start, g_stick->start + Vec2(v.x, -v.y) * kStickRadius};
}

}  // namespace engine
