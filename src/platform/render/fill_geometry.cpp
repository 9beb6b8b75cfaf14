/*
 * Cuts a rect down to its filled part and returns it as a plain triangle list. FillTriangles
 * settles empty and full fills first, so the cases of its switch see only amounts strictly between
 * 0 and 1. Straight fills go through PushRect, while radial ones build a fan around the centre on
 * a square that is then stretched to the rect.
 */
#include "platform/render/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// The uvs are measured against `whole`, not against the piece from a to b, so a half-filled bar
// shows half the picture instead of squeezing all of it in. `whole` must have a size, as it is
// divided by.
void PushRect(std::vector<FillVertex>& out, const Rect& whole, Vec2 a, Vec2 b) {
    auto v = [&](Vec2 p) {
        const Vec2 uv((p.x - whole.x) / whole.width, (p.y - whole.y) / whole.height);
        out.push_back({p, uv});
    };
    v(a), v({b.x, a.y}), v(b);
    v(a), v(b), v({a.x, b.y});
}

// A direction rotated by `angle` radians as the screen shows it (canvas y points down):
// positive angles turn clockwise.
Vec2 TurnOnScreen(Vec2 d, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// Where a ray from the centre of the square [-1,1]^2 leaves it.
Vec2 OnSquareEdge(Vec2 d) {
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    // Dividing by the larger component puts the point on the edge: (0.5, 0.25) becomes (1, 0.5). A
    // zero vector comes back unchanged.
    return m > 0.0f ? d / m : d;
}

}  // namespace

std::vector<FillVertex> FillTriangles(const Rect& r, FillMethod method, float amount, int origin, bool clockwise) {
    std::vector<FillVertex> out;
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return out;
    // std::clamp would let a NaN through, so it is turned into an empty fill first.
    amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (method == FillMethod::None || amount >= 1.0f) {
        PushRect(out, r, r.min(), r.max());
        return out;
    }
    if (amount <= 0.0f) return out;

    switch (method) {
        case FillMethod::Horizontal: {
            const float w = r.width * amount;
            if (origin == 1)
                PushRect(out, r, {r.x + r.width - w, r.y}, r.max());
            else
                PushRect(out, r, r.min(), {r.x + w, r.y + r.height});
            break;
        }
        case FillMethod::Vertical: {
            const float h = r.height * amount;
            // Origin 1 fills down from the top; any other value rises from the bottom, where y is
            // largest.
            if (origin == 1)
                PushRect(out, r, r.min(), {r.x + r.width, r.y + h});
            else
                PushRect(out, r, {r.x, r.y + r.height - h}, r.max());
            break;
        }
        case FillMethod::Radial360: {
            static const Vec2 kStart[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // bottom, right, top, left
            // Wraps every origin into 0 to 3, negative ones included: -1 gives (-1 + 4) % 4 = 3,
            // the left edge.
            const Vec2 start = kStart[((origin % 4) + 4) % 4];
            const float sweep = amount * 2.0f * static_cast<float>(M_PI);
            const float sign = clockwise ? 1.0f : -1.0f;
            // The fan's rim: the start, every corner passed (at 45 degrees and each quarter
            // turn after, from an edge's middle), and the end.
            std::vector<Vec2> rim{OnSquareEdge(start)};
            const float quarter = static_cast<float>(M_PI) * 0.5f;
            // Without the corners a triangle would cut straight across them. Half an amount sweeps
            // 180 degrees and passes the corners at 45 and 135, so the rim has four points and the
            // fan three triangles.
            for (float corner = quarter * 0.5f; corner < sweep; corner += quarter)
                rim.push_back(OnSquareEdge(TurnOnScreen(start, sign * corner)));
            rim.push_back(OnSquareEdge(TurnOnScreen(start, sign * sweep)));

            const Vec2 c = r.center(), half = r.size() * 0.5f;
            auto place = [&](Vec2 sq) {
                const Vec2 p = c + sq * half;
                out.push_back({p, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}});
            };
            for (size_t i = 0; i + 1 < rim.size(); ++i) {
                place({0, 0});
                place(rim[i]);
                place(rim[i + 1]);
            }
            break;
        }
        case FillMethod::None: break;
    }
    return out;
}

Rect FitAspect(const Rect& r, float aspect) {
    if (!(aspect > 0.0f) || !(r.width > 0.0f) || !(r.height > 0.0f)) return r;
    float w = r.width, h = r.width / aspect;
    // The full width is tried first and the height takes over when that is too tall: aspect 1 in
    // 200 by 100 starts as 200 by 200 and ends as 100 by 100, 50 in from the left.
    if (h > r.height) {
        h = r.height;
        w = h * aspect;
    }
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

}  // namespace engine::render
