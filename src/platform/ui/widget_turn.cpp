#include "platform/ui/widget_turn.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

CanvasTurn OwnTurn(const GameObject* o, const Rect& r) {
    if (!o || o->GetComponent<Canvas>()) return CanvasTurn(1.0f);
    // The angle the rotation gives the x axis within the screen's plane; a tilt out of the
    // plane only shortens it, which a flat widget does not show.
    const Vec3 x = o->transform.localRotation * Vec3(1.0f, 0.0f, 0.0f);
    const float a = std::atan2(x.y, x.x);
    if (std::abs(a) < 1e-6f) return CanvasTurn(1.0f);
    Vec2 pivot = r.center();
    if (const auto* rt = o->GetComponent<RectTransform>()) pivot = r.min() + r.size() * rt->pivot;
    // Canvas y points down, so an anticlockwise turn as seen maps (1,0) to (cos, -sin).
    const float c = std::cos(a), s = std::sin(a);
    CanvasTurn m(1.0f);
    m[0] = glm::vec3(c, -s, 0.0f);
    m[1] = glm::vec3(s, c, 0.0f);
    m[2] = glm::vec3(pivot - Vec2(c * pivot.x + s * pivot.y, -s * pivot.x + c * pivot.y), 1.0f);
    return m;
}

CanvasTurn TurnOf(const GameObject* o) {
    if (!o || o->GetComponent<Canvas>()) return CanvasTurn(1.0f);
    return TurnOf(o->parent()) * OwnTurn(o, RectOf(o));
}

Vec2 TurnPoint(const CanvasTurn& m, Vec2 p) { return Vec2(m * glm::vec3(p, 1.0f)); }

bool IsIdentity(const CanvasTurn& m) { return m == CanvasTurn(1.0f); }

}  // namespace engine
