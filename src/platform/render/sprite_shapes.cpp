/*
 * Each builder returns a closure that holds its arguments by value, so nested shapes stay valid
 * after the builder returns.
 */
#include "platform/render/sprite_shapes.h"

#include <algorithm>
#include <utility>

namespace engine::render {

Sdf Poly(std::vector<Vec2> pts) {
    return [pts = std::move(pts)](Vec2 p) { return sdf::Polygon(p, pts); };
}
Sdf CircleAt(Vec2 c, float r) {
    return [c, r](Vec2 p) { return sdf::Circle(p, c, r); };
}
Sdf BoxAt(Vec2 c, Vec2 half, float cr) {
    return [c, half, cr](Vec2 p) { return sdf::Box(p, c, half, cr); };
}
Sdf Line(Vec2 a, Vec2 b, float r) {
    return [a, b, r](Vec2 p) { return sdf::Segment(p, a, b, r); };
}
Sdf Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}
// Negating b swaps its inside and outside, so max keeps only what lies in a and outside b.
Sdf Minus(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}
// Turning the sample point backwards makes the shape appear turned forwards.
Sdf Turned(Sdf s, Vec2 c, float degrees) {
    return [s = std::move(s), c, degrees](Vec2 p) { return s(sdf::Turn(p, c, -degrees)); };
}

}  // namespace engine::render
