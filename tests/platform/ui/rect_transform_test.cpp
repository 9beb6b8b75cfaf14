/*
 * Checks the arithmetic that turns anchors, pivot, position and size into a rectangle on the
 * canvas. A table of layouts runs through one parameterised test, each placed in the same parent
 * panel. Separate tests cover objects that have no transform of their own and the mapping between
 * window pixels and canvas units.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "support/test_world.h"
#include "ui_test_scene.h"

using engine::Rect;
using engine::Vec2;

namespace {

// One row of the table: the inputs in the order the test assigns them, then the resulting
// rectangle in canvas units.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // inside a parent at (100,50) of 400x200
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesTheWidgetFromItsAnchorsPivotAndSize) {
    const LayoutCase& c = GetParam();
    testing_support::TestWorld w;
    auto* canvas = ui_test::MakeCanvas(w, "Canvas");
    // The expected rectangles are worked out for this very panel, so moving or resizing it means
    // recomputing every row.
    auto* panel = ui_test::MakeBox(w, "Panel", canvas, {100, 50}, {400, 200});
    auto* widget = w.CreateObject("Widget", panel);
    auto* rt = widget->AddComponent<engine::RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    EXPECT_EQ(rt->rect(), c.expected) << c.what;
}

// The size is the anchor span plus sizeDelta: 400 - 20 = 380 when stretched, and just 40 for a
// point anchor. The pivot is the point of the widget that lands on the anchor plus the offset: at
// the bottom right, 500 - 10 - 40 = 450 and 250 - 5 - 20 = 225. Test names use the index because
// the descriptions hold characters not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{
            "centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
        LayoutCase{
            "top-left anchor, top-left pivot, moved", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 55, 40, 20}},
        LayoutCase{"bottom-right anchor, bottom-right pivot, moved up-left",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -5},
                   {40, 20},
                   {450, 225, 40, 20}},
        LayoutCase{
            "stretched with a 10-unit inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
        LayoutCase{"stretched across the top strip", {0, 0}, {1, 0}, {0.5f, 0.0f}, {0, 0}, {0, 30}, {100, 50, 400, 30}},
        LayoutCase{
            "right half, pivot on the left edge", {0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {300, 50, 200, 200}}),
    [](const auto& info) { return std::to_string(info.index); });

// Plain passes Panel's rectangle on unchanged, so Leaf is placed as if it were directly inside
// Panel: 100 + 5 and 50 + 5.
TEST(RectOf, ObjectsWithoutARectTransformTakeTheirParentsRectAndCanvasesTheReference) {
    testing_support::TestWorld w;
    auto* canvas = ui_test::MakeCanvas(w, "Canvas");
    auto* panel = ui_test::MakeBox(w, "Panel", canvas, {100, 50}, {400, 200});
    auto* plain = w.CreateObject("Plain", panel);
    auto* leaf = ui_test::MakeBox(w, "Leaf", plain, {5, 5}, {10, 10});
    EXPECT_EQ(engine::RectOf(canvas), (Rect{0, 0, 1280, 720}));
    EXPECT_EQ(engine::RectOf(plain), (Rect{100, 50, 400, 200}));
    EXPECT_EQ(engine::RectOf(leaf), (Rect{105, 55, 10, 10}));
}

TEST(CanvasFit, KeepsTheAspectAndCentresTheCanvasInTheWindow) {
    // The smaller ratio wins: 2560 / 1280 = 2 against 1080 / 720 = 1.5. The canvas is then 1920
    // pixels wide and leaves (2560 - 1920) / 2 = 320 on each side.
    const Vec2 wide{2560, 1080};  // twice the height: scale 1.5, bars left and right
    EXPECT_FLOAT_EQ(engine::FitCanvas(wide).scale, 1.5f);
    EXPECT_EQ(engine::CanvasToScreen({0, 0}, wide), Vec2(320, 0));
    EXPECT_EQ(engine::ScreenToCanvas({320 + 1.5f * 640, 540}, wide), Vec2(640, 360));
}

}  // namespace
