// The small shape builders pictures are drawn with: each returns a shape for Painter, in the
// picture's unit coordinates (see painter.h). The engine's icons and the game's own pictures
// share them.
#pragma once

#include <vector>

#include "platform/render/painter.h"

namespace engine::render {

Sdf Poly(std::vector<Vec2> points);
Sdf CircleAt(Vec2 centre, float radius);
Sdf BoxAt(Vec2 centre, Vec2 half, float cornerRadius = 0.0f);
// A stroke from a to b, `radius` thick either side, with round ends.
Sdf Line(Vec2 a, Vec2 b, float radius);
Sdf Union(Sdf a, Sdf b);
Sdf Minus(Sdf a, Sdf b);
// A shape turned by `degrees` about a point, anticlockwise as seen.
Sdf Turned(Sdf shape, Vec2 centre, float degrees);

inline Color Rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
// The colour darker (k < 1) or lighter (k > 1), its alpha kept.
inline Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace engine::render
