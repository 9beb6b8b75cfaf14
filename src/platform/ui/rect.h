// An axis-aligned rectangle in canvas coordinates (origin top left, y down).
#pragma once

#include "platform/core/transform.h"

namespace engine {

struct Rect {
    float x = 0.0f, y = 0.0f;  // top-left corner
    float width = 0.0f, height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    // Left and top edges belong to the rect, right and bottom ones do not, so two widgets
    // that touch never both contain a point.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
