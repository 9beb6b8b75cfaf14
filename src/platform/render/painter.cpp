/*
 * Rasterises distance functions into a float picture and turns it into bytes at the end. Fill,
 * FillGradient and Stroke all go through Paint, which samples the shape once per pixel and blends
 * over what is already there, so the order of calls is the stacking order. Distances must be in
 * the same units as the points, since Paint turns them into edge coverage.
 */
#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace sdf {

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

float Box(Vec2 p, Vec2 c, Vec2 half, float cr) {
    cr = std::min(cr, std::min(half.x, half.y));
    const Vec2 q = glm::abs(p - c) - half + Vec2(cr);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cr;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    // The nearest place along the segment, held between its ends. The small floor avoids dividing
    // by zero when a equals b, which gives a circle.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    // Too few points enclose nothing; 1 is far enough outside to paint no pixel.
    if (v.size() < 3) return 1.0f;
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge that crosses the horizontal line through p on one side flips the sign, so an
        // odd count means inside. The points may run either way round.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Turns the sample point backwards, so a shape evaluated at the result appears turned clockwise on
// screen: at 90 degrees, a point right of the centre samples what was drawn above it.
Vec2 Turn(Vec2 p, Vec2 c, float degrees) {
    const float a = glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
    const Vec2 d = p - c;
    return c + Vec2(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, as y grows downwards, and alternates outer and inner points; five
        // points give ten corners 36 degrees apart.
        const float a = static_cast<float>(M_PI) * i / points - static_cast<float>(M_PI) * 0.5f;
        const float r = (i % 2 == 0) ? outer : inner;
        out.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return out;
}

}  // namespace sdf

Painter::Painter(int width, int height)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), px_(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}

template <class ColorAt>
void Painter::Paint(const Sdf& shape, ColorAt colorAt) {
    const float side = static_cast<float>(std::max(w_, h_));
    const float pixel = 1.0f / side;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Vec2 p((x + 0.5f) / side, (y + 0.5f) / side);
            const float d = shape(p);
            // Half covered on the edge, full half a pixel inside, none half a pixel outside. With
            // a side of 100 a pixel is 0.01, so a distance of 0.0025 gives 0.25.
            const float cover = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            const Color c = colorAt(p);
            const float a = std::clamp(c.a, 0.0f, 1.0f) * cover;
            float* o = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
            // Colours are held to 0..1 so that no channel rises above its alpha.
            o[0] = std::clamp(c.r, 0.0f, 1.0f) * a + o[0] * (1.0f - a);
            o[1] = std::clamp(c.g, 0.0f, 1.0f) * a + o[1] * (1.0f - a);
            o[2] = std::clamp(c.b, 0.0f, 1.0f) * a + o[2] * (1.0f - a);
            o[3] = a + o[3] * (1.0f - a);
        }
}

void Painter::Fill(const Sdf& shape, Color color) {
    Paint(shape, [&](Vec2) { return color; });
}

void Painter::FillGradient(const Sdf& shape, Color top, Color bottom, float y0, float y1) {
    Paint(shape, [&](Vec2 p) {
        // Beyond y0 and y1 the end colours hold, and equal bounds give top. In a 2:1 picture y
        // ends at 0.5, so the default bounds reach only halfway to bottom.
        const float t = y1 != y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                     top.a + (bottom.a - top.a) * t};
    });
}

void Painter::Stroke(const Sdf& shape, float width, Color color) {
    // The band is centred on the edge: a width of 0.04 reaches 0.02 to either side.
    Fill([&](Vec2 p) { return std::abs(shape(p)) - width * 0.5f; }, color);
}

Picture Painter::Finish() const {
    Picture pic;
    pic.width = w_;
    pic.height = h_;
    pic.rgba.resize(px_.size());
    // Rounds to the nearest byte, so 0.5 becomes 128. Colour and alpha round alike, which keeps
    // each channel at or below its alpha.
    for (size_t i = 0; i < px_.size(); ++i)
        pic.rgba[i] = static_cast<uint8_t>(std::lround(std::clamp(px_[i], 0.0f, 1.0f) * 255.0f));
    return pic;
}

}  // namespace engine::render
