/*
 * Checks the triangles that FillTriangles makes for partly filled rects, and the rects that
 * FitAspect returns. The tests do not depend on how a shape is split up: they measure total area,
 * centre of mass and the bounds of the points, so the triangulation may change as long as the
 * covered shape stays the same.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/fill_geometry.h"

namespace {

using namespace engine;
using namespace engine::render;

// Sums half the cross product of two edges for each group of three vertices. The absolute value
// makes winding irrelevant, and overlapping triangles would count twice and show up as too much
// area.
float Area(const std::vector<FillVertex>& t) {
    float a = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec2 u = t[i + 1].position - t[i].position, v = t[i + 2].position - t[i].position;
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

// Weights each triangle's centre by its area, so the split into triangles does not shift the
// result. With no area it returns the origin and avoids a division by zero.
Vec2 Centroid(const std::vector<FillVertex>& t) {
    Vec2 sum(0);
    float total = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec2 u = t[i + 1].position - t[i].position, v = t[i + 2].position - t[i].position;
        const float a = std::abs(u.x * v.y - u.y * v.x) * 0.5f;
        sum += (t[i].position + t[i + 1].position + t[i + 2].position) / 3.0f * a;
        total += a;
    }
    return total > 0 ? sum / total : Vec2(0);
}

const Rect kRect{100, 50, 200, 80};  // not square, so sweeps are measured as the rect sees them

TEST(FillGeometry, CoveredShareOfTheRectFollowsTheAmount) {
    struct Case {
        FillMethod method;
        float amount;
        float share;
    };
    const Case cases[] = {
        {FillMethod::None, 0.3f, 1.0f},  // the amount is kept but not drawn
        {FillMethod::Horizontal, 0.0f, 0.0f},    {FillMethod::Horizontal, 0.25f, 0.25f},
        {FillMethod::Horizontal, 1.0f, 1.0f},    {FillMethod::Vertical, 0.7f, 0.7f},
        {FillMethod::Radial360, 0.125f, 0.125f}, {FillMethod::Radial360, 0.25f, 0.25f},
        {FillMethod::Radial360, 0.5f, 0.5f},     {FillMethod::Radial360, 0.75f, 0.75f},
        {FillMethod::Radial360, 0.875f, 0.875f}, {FillMethod::Radial360, 1.0f, 1.0f},
        {FillMethod::Radial360, 2.0f, 1.0f},     {FillMethod::Horizontal, -1.0f, 0.0f},
        {FillMethod::Horizontal, NAN, 0.0f},
    };
    const float whole = kRect.width * kRect.height;
    // The rect measures 200 by 80, or 16,000, so a horizontal 0.25 must cover 4,000. Amounts
    // beyond 0 to 1 are clamped and NaN counts as 0. The share may not depend on the origin, so
    // all four are tried for each method.
    for (const Case& c : cases)
        for (int origin = 0; origin < 4; ++origin)
            EXPECT_NEAR(Area(FillTriangles(kRect, c.method, c.amount, origin, true)) / whole, c.share, 1e-4f)
                << "method " << static_cast<int>(c.method) << " amount " << c.amount << " origin " << origin;
}

TEST(FillGeometry, BarsGrowFromTheirOrigin) {
    // A quarter of the width is 50, so the left bar ends at x 150 and the right one starts at 250.
    // A quarter of the height is 20, so the bottom bar starts at y 110 and the top one ends at 70.
    const auto left = FillTriangles(kRect, FillMethod::Horizontal, 0.25f, 0, true);
    const auto right = FillTriangles(kRect, FillMethod::Horizontal, 0.25f, 1, true);
    const auto bottom = FillTriangles(kRect, FillMethod::Vertical, 0.25f, 0, true);
    const auto top = FillTriangles(kRect, FillMethod::Vertical, 0.25f, 1, true);
    for (const auto& v : left) EXPECT_LE(v.position.x, kRect.x + 50.0f + 1e-3f);
    for (const auto& v : right) EXPECT_GE(v.position.x, kRect.x + 150.0f - 1e-3f);
    for (const auto& v : bottom) EXPECT_GE(v.position.y, kRect.y + 60.0f - 1e-3f) << "canvas y points down";
    for (const auto& v : top) EXPECT_LE(v.position.y, kRect.y + 20.0f + 1e-3f);
    // Texture coordinates run over the whole rect, so the picture is cut, not squeezed.
    for (const auto& v : left) {
        // At the cut edge x is 150, which gives u 0.25; a squeezed picture would have 1 there.
        EXPECT_NEAR(v.uv.x, (v.position.x - kRect.x) / kRect.width, 1e-5f);
        EXPECT_NEAR(v.uv.y, (v.position.y - kRect.y) / kRect.height, 1e-5f);
    }
}

TEST(FillGeometry, RadialFillSweepsFromItsOriginInItsDirection) {
    const Vec2 c = kRect.center();
    struct Case {
        int origin;
        bool clockwise;
        Vec2 towards;  // where the first quarter lies from the centre
    };
    // On screen, clockwise from the bottom goes to the left first.
    const Case cases[] = {
        {0, true, {-1, 1}}, {0, false, {1, 1}},   {1, true, {1, 1}},   {1, false, {1, -1}},
        {2, true, {1, -1}}, {2, false, {-1, -1}}, {3, true, {-1, -1}}, {3, false, {-1, 1}},
    };
    for (const Case& k : cases) {
        // The offset of the quarter's centre of mass from the rect's centre. Its product with
        // towards is positive only when both point to the same side, so signs are compared and not
        // distances.
        const Vec2 d = Centroid(FillTriangles(kRect, FillMethod::Radial360, 0.25f, k.origin, k.clockwise)) - c;
        EXPECT_GT(d.x * k.towards.x, 0.0f) << "origin " << k.origin << (k.clockwise ? " cw" : " ccw");
        EXPECT_GT(d.y * k.towards.y, 0.0f) << "origin " << k.origin << (k.clockwise ? " cw" : " ccw");
    }
    // Every point stays inside the rect.
    for (const auto& v : FillTriangles(kRect, FillMethod::Radial360, 0.6f, 0, true)) {
        EXPECT_GE(v.position.x, kRect.x - 1e-3f);
        EXPECT_LE(v.position.x, kRect.x + kRect.width + 1e-3f);
        EXPECT_GE(v.position.y, kRect.y - 1e-3f);
        EXPECT_LE(v.position.y, kRect.y + kRect.height + 1e-3f);
    }
}

TEST(FillGeometry, EmptyRectsDrawNothingAndAspectFitsInside) {
    EXPECT_TRUE(FillTriangles({0, 0, 0, 10}, FillMethod::None, 1, 0, true).empty());
    // Aspect is width over height: at 2 the full width of 100 allows a height of 50, centred at y
    // 25.
    const Rect wide = FitAspect({0, 0, 100, 100}, 2.0f);
    EXPECT_EQ(wide, (Rect{0, 25, 100, 50}));
    // At 0.5 the height of 100 allows a width of 50, and half of the 150 left over moves x from 10
    // to 85.
    const Rect tall = FitAspect({10, 0, 200, 100}, 0.5f);
    EXPECT_EQ(tall, (Rect{85, 0, 50, 100}));
    // An aspect of zero gives no shape to fit, so the rect comes back unchanged.
    EXPECT_EQ(FitAspect({0, 0, 100, 100}, 0.0f), (Rect{0, 0, 100, 100}));
}

}  // namespace
