/*
 * Keeps a finger's stick and a driver's stick in file-wide state and chooses between them and the
 * keys afresh at each read. Both setters clamp before storing and the keys are clamped as they are
 * read, so value() needs no clamp of its own.
 */
#include "platform/input/virtual_joystick.h"

#include <cmath>

#include "platform/input/input.h"

namespace engine {
namespace {

std::optional<Vec2> g_drag;
Vec2 g_held{0.0f};

}  // namespace

Vec2 ClampStick(Vec2 v) {
    if (!std::isfinite(v.x)) v.x = 0.0f;
    if (!std::isfinite(v.y)) v.y = 0.0f;
    // W with D gives (1, 1), length about 1.41, scaled to about (0.71, 0.71); a shorter stick such
    // as (0.3, 0.4) passes unchanged.
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1.0f ? v / len : v;
}

Vec2 VirtualJoystick::FromKeys() {
    Vec2 v(0.0f);
    if (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow)) v.y += 1.0f;
    if (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow)) v.y -= 1.0f;
    if (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow)) v.x += 1.0f;
    if (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow)) v.x -= 1.0f;
    return ClampStick(v);  // diagonals are no faster
}

Vec2 VirtualJoystick::value() {
    // A finger resting at the centre still wins with (0, 0), whereas opposite keys that cancel out
    // fall through to the held stick.
    if (g_drag) return *g_drag;
    const Vec2 keys = FromKeys();
    if (keys.x != 0.0f || keys.y != 0.0f) return keys;
    return g_held;
}

bool VirtualJoystick::dragging() { return g_drag.has_value(); }

void VirtualJoystick::SetDrag(std::optional<Vec2> stick) {
    g_drag = stick ? std::optional<Vec2>(ClampStick(*stick)) : std::nullopt;
}

void VirtualJoystick::Hold(Vec2 stick) { g_held = ClampStick(stick); }
Vec2 VirtualJoystick::held() { return g_held; }

void VirtualJoystick::Reset() {
    g_drag.reset();
    g_held = Vec2(0.0f);
}

}  // namespace engine
