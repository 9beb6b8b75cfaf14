// How widgets turn on the canvas. A widget's rotation about the axis normal to the screen
// (its transform's local z angle; positive turns it anticlockwise as seen) turns it and
// everything under it about its pivot. Rects stay axis-aligned for layout and taps; the
// turn is what the eye sees on top of them.
#pragma once

#include <glm/glm.hpp>

#include "platform/ui/rect.h"

namespace engine {

class GameObject;

// Canvas points as homogeneous columns: p' = m * (x, y, 1).
using CanvasTurn = glm::mat3;

// The turn of `object` alone about its pivot inside `rect` (its own rect); identity when it
// has no rotation about z.
CanvasTurn OwnTurn(const GameObject* object, const Rect& rect);
// The turn of `object` through its chain of parents up to its canvas.
CanvasTurn TurnOf(const GameObject* object);
// Where `point` of the object's unturned layout is drawn.
Vec2 TurnPoint(const CanvasTurn& turn, Vec2 point);
bool IsIdentity(const CanvasTurn& turn);

}  // namespace engine
