/*
 * Checks how a 1280x720 layout adapts to screens of other shapes. One test covers the
 * pixel-to-reference size rule alone. The fixture builds a widget tree at the design size, records
 * each rectangle and then runs AnchorToEdges once. Its tests compare rectangles at the design size
 * and after refitting the screen to a wider and a narrower shape. The fitted size is shared
 * through engine::Screen, so the fixture sets it before building and puts it back afterwards.
 */
#include "platform/ui/edge_anchors.h"

#include <gtest/gtest.h>

#include "platform/core/screen.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "ui_test_scene.h"

using engine::Rect;
using engine::Vec2;

namespace {

// The reference height stays 720 and the width follows the aspect: 2520x1080 gives 2520 * 720 /
// 1080 = 1680. A 0x0 screen has no aspect to work from and gets the design size.
TEST(ReferenceSize, IsAlwaysAsTallAsTheDesign) {
    struct Case {
        Vec2 pixels, reference;
    } cases[] = {
        {{1280, 720}, {1280, 720}},  {{1920, 1080}, {1280, 720}}, {{1600, 720}, {1600, 720}},
        {{2520, 1080}, {1680, 720}}, {{960, 720}, {960, 720}},    {{2048, 1536}, {960, 720}},
        {{0, 0}, {1280, 720}},
    };
    for (const Case& c : cases) {
        const Vec2 got = engine::ReferenceSizeFor(c.pixels);
        EXPECT_NEAR(got.x, c.reference.x, 0.01f) << c.pixels.x << "x" << c.pixels.y;
        EXPECT_NEAR(got.y, c.reference.y, 0.01f) << c.pixels.x << "x" << c.pixels.y;
    }
}

// A screen laid out on the 1280x720 design: an edge's widgets keep to their edge, the middle
// stays the middle, a bar spans the width, and what a box or a scroll view holds moves with it.
class EdgeAnchors : public ::testing::Test {
protected:
    EdgeAnchors() {
        // Fit first: the rectangles recorded below are the baseline, and they depend on the
        // current screen size.
        engine::Screen::FitTo({1280, 720});
        canvas = ui_test::MakeCanvas(w, "Canvas");
        GameObject* screen = w.CreateObject("Screen", canvas);
        screen->AddComponent<engine::RectTransform>()->Stretch();
        back = ui_test::MakeBox(w, "Back", screen, {20, 16}, {64, 64});
        score = ui_test::MakeBox(w, "Score", screen, {1060, 16}, {200, 48});
        title = ui_test::MakeBox(w, "Title", screen, {440, 300}, {400, 60});
        bar = ui_test::MakeBox(w, "Bar", screen, {0, 0}, {1280, 80});
        play = ui_test::MakeBox(w, "Play", screen, {490, 600}, {300, 100});
        card = ui_test::MakeBox(w, "Card", screen, {1000, 300}, {200, 100});
        onCard = ui_test::MakeBox(w, "OnCard", card, {10, 10}, {50, 20});
        view = ui_test::MakeBox(w, "View", screen, {760, 100}, {470, 470});
        content = ui_test::MakeBox(w, "Content", view, {0, 0}, {470, 900});
        row = ui_test::MakeBox(w, "Row", content, {0, 500}, {470, 100});
        // A list's last row, low on the screen but not a bottom bar.
        lastRow = ui_test::MakeBox(w, "LastRow", screen, {20, 590}, {700, 40});
        // Recorded before AnchorToEdges changes the anchors, and in the order of all(), because
        // the tests match the two lists by index.
        for (GameObject* o : all()) before.push_back(engine::RectOf(o));
        engine::AnchorToEdges(canvas);
    }
    // The fit outlives the fixture, and other UI tests expect a 1280x720 canvas, so it must be
    // undone here.
    ~EdgeAnchors() override { engine::Screen::FitTo({1280, 720}); }
    using GameObject = engine::GameObject;
    std::vector<GameObject*> all() const {
        return {back, score, title, bar, play, card, onCard, view, content, row, lastRow};
    }

    testing_support::TestWorld w;
    GameObject *canvas, *back, *score, *title, *bar, *play, *card, *onCard, *view, *content, *row, *lastRow;
    std::vector<Rect> before;
};

TEST_F(EdgeAnchors, LeaveTheDesignSizeAsItWas) {
    const auto objects = all();
    // Compared exactly, with no tolerance: at the design size the new anchors must give back the
    // same numbers.
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(engine::RectOf(objects[i]), before[i]) << objects[i]->name;
}

TEST_F(EdgeAnchors, KeepEachWidgetToItsEdgeOrItsShareOnALongPhoneAndATablet) {
    struct Case {
        Vec2 pixels;
        GameObject* o;
        Rect expected;
    };
    // At 1600 the screen is 320 wider. Score, at the right edge, moves the full 320 (1060 to
    // 1380), Title half of it (440 to 600), and OnCard goes along with its card (1010 to 1330).
    // The view is neither centred nor at an edge: its middle, 760 + 470 / 2 = 995, keeps its share
    // of the width, so Row moves 320 * 995 / 1280 = 248.75. At 960 the same shifts run to the
    // left.
    const Case cases[] = {
        {{1600, 720}, back, {20, 16, 64, 64}},
        {{1600, 720}, score, {1380, 16, 200, 48}},
        {{1600, 720}, title, {600, 300, 400, 60}},
        {{1600, 720}, bar, {0, 0, 1600, 80}},
        {{1600, 720}, play, {650, 600, 300, 100}},
        {{1600, 720}, onCard, {1330, 310, 50, 20}},
        {{1600, 720}, row, {760 + 320 * 995.0f / 1280, 600, 470, 100}},
        {{960, 720}, back, {20, 16, 64, 64}},
        {{960, 720}, score, {740, 16, 200, 48}},
        {{960, 720}, title, {280, 300, 400, 60}},
        {{960, 720}, bar, {0, 0, 960, 80}},
        {{960, 720}, play, {330, 600, 300, 100}},
        {{960, 720}, onCard, {690, 310, 50, 20}},
    };
    for (const Case& c : cases) {
        engine::Screen::FitTo(c.pixels);
        const Rect r = engine::RectOf(c.o);
        EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.o->name << " at " << c.pixels.x;
        EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.o->name << " at " << c.pixels.x;
        EXPECT_NEAR(r.width, c.expected.width, 0.01f) << c.o->name << " at " << c.pixels.x;
        EXPECT_NEAR(r.height, c.expected.height, 0.01f) << c.o->name << " at " << c.pixels.x;
    }
}

}  // namespace
