// One step of a pointer (a finger or the mouse) as widgets see it, in canvas coordinates:
// the 1280x720 reference canvas, origin top left, y down.
#pragma once

#include "platform/core/transform.h"

namespace engine {

struct PointerEvent {
    Vec2 position{0.0f};       // where the pointer is now
    Vec2 delta{0.0f};          // movement since the previous event of this pointer
    int pointerId = 0;         // 0 for the mouse or the first finger
    Vec2 pressPosition{0.0f};  // where this pointer went down
};

}  // namespace engine
