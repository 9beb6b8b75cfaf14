// The movement stick: x to the right, y forward, each -1..1 and never longer than 1.
//
// Three hands can move it. A finger dragging on the left half of a level's screen wins while
// it is down; otherwise the desktop's keys (W A S D or the arrows); otherwise what the driver
// holds (`player move X Y`, held until changed).
#pragma once

#include <optional>

#include "platform/core/transform.h"

namespace engine {

class VirtualJoystick {
public:
    static Vec2 value();
    // A finger is on the stick now.
    static bool dragging();

    // The touch controls' finger: the stick it makes, or nothing when no finger is on it.
    static void SetDrag(std::optional<Vec2> stick);
    // The driver's stick; (0,0) lets go. Not-a-number reads as 0.
    static void Hold(Vec2 stick);
    static Vec2 held();
    // What the keys held now make: W/Up forward, S/Down back, A/Left and D/Right sideways.
    static Vec2 FromKeys();

    static void Reset();
};

// Keeps a stick inside the unit circle (and not-a-number at 0).
Vec2 ClampStick(Vec2 v);

}  // namespace engine
