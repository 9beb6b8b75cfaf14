// buttons, click, tap, object and tree: what a player could press, and the hierarchy's JSON.
#include <gtest/gtest.h>

#include "driver_fixture.h"
#include "platform/core/screen.h"
#include "platform/ui/event_system.h"

namespace driver_test {
namespace {

using driver::Json;

TEST_F(DriverTest, ButtonsListsWhatAPlayerCouldPressNow) {
    EXPECT_EQ(Raw("buttons"),
              R"({"ok":true,"buttons":[{"bind":"Gauge.Increment","arg":null,"path":"Canvas/Panel/PlayBtn",)"
              R"("rect":[100.0,100.0,200.0,80.0]},)"
              R"({"bind":"Gauge.OnPress_Add","arg":5,"path":"Canvas/Panel/AddBtn","rect":[400.0,100.0,200.0,80.0]}]})");
    w.Find("Canvas")->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(Raw("buttons"), R"({"ok":true,"buttons":[]})");
}

TEST_F(DriverTest, ClickPressesTheFirstVisibleButtonWithThatBindingAndArgument) {
    auto answers = Run(
        "click Gauge.Increment\n"
        "click Gauge.OnPress_Add 5\n"
        "click Gauge.OnPress_Add 100\n"  // only on the hidden button
        "click Gauge.OnPress_Add\n");
    EXPECT_EQ(answers[0], Json::parse(R"({"ok":true,"path":"Canvas/Panel/PlayBtn"})"));
    EXPECT_EQ(answers[1]["path"], "Canvas/Panel/AddBtn");
    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_EQ(answers[3]["ok"], true);
    EXPECT_EQ(gauge()->count, 11);

    w.Find("Canvas/Panel/PlayBtn")->GetComponent<engine::Button>()->interactable = false;
    EXPECT_EQ(One("click Gauge.Increment")["error"], "no visible button bound to Gauge.Increment");
    w.Find("Canvas")->SetActive(false);
    EXPECT_EQ(One("click Gauge.OnPress_Add 5")["ok"], false);
    EXPECT_EQ(gauge()->count, 11);
}

// Stands in for the ads drawn over every canvas: it covers one strip and counts presses there.
class StripCover : public engine::ScreenCover {
public:
    engine::Rect strip;
    int presses = 0;
    std::string CoverAt(engine::Vec2 p) const override { return strip.Contains(p) ? "banner" : ""; }
    void Press(engine::Vec2) override { ++presses; }
};

// The driver is no kinder than a finger: a button counts only when a tap at its centre would
// reach it, whatever lies over it (a pop-up on the canvas, an ad over the screen).
TEST_F(DriverTest, ButtonsAndClickLeaveOutButtonsATapCouldNotReach) {
    auto binds = [&] {
        std::vector<std::string> out;
        const Json answer = One("buttons");
        for (const Json& b : answer["buttons"]) out.push_back(b["path"].get<std::string>());
        return out;
    };
    // A picture over AddBtn's centre takes its taps; one over PlayBtn's corner leaves it be.
    auto* over = Box(w, "Over", w.Find("Canvas"), {450, 120}, {200, 40})->AddComponent<engine::Image>();
    Box(w, "Corner", w.Find("Canvas"), {90, 90}, {30, 30})->AddComponent<engine::Image>();
    EXPECT_EQ(binds(), std::vector<std::string>{"Canvas/Panel/PlayBtn"});
    Json refused = One("click Gauge.OnPress_Add 5");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_EQ(refused["error"],
              "no reachable button bound to Gauge.OnPress_Add with argument 5: Canvas/Panel/AddBtn "
              "is covered: a tap there reaches Canvas/Over");
    EXPECT_EQ(One("tap 500 140")["hit"], "Canvas/Over");
    EXPECT_EQ(gauge()->count, 0);
    over->raycastTarget = false;  // drawn, but lets taps through
    EXPECT_EQ(binds().size(), 2u);

    // The cover over the screen takes the taps on its strip before any canvas.
    auto* cover = w.AddSystem<StripCover>();
    cover->strip = {0, 90, 350, 100};
    EXPECT_EQ(binds(), std::vector<std::string>{"Canvas/Panel/AddBtn"});
    EXPECT_EQ(One("click Gauge.Increment")["error"],
              "no reachable button bound to Gauge.Increment: Canvas/Panel/PlayBtn is covered: a tap there reaches "
              "the banner ad");
    EXPECT_EQ(One("tap 200 140"), Json::parse(R"({"ok":true,"hit":null,"ad":"banner"})"));
    EXPECT_EQ(cover->presses, 1);
    EXPECT_EQ(gauge()->count, 0);
    EXPECT_EQ(One("tap 200 250"), Json::parse(R"({"ok":true,"hit":null})"));  // off the strip: nothing there
    EXPECT_EQ(cover->presses, 1);
}

TEST_F(DriverTest, TapHitsTheTopmostWidgetAndPressesAButtonOncePerTap) {
    const struct {
        const char* line;
        const char* hit;  // null for no hit
        int count;        // Gauge.count afterwards
    } cases[] = {
        {"tap 150 120", "Canvas/Panel/PlayBtn", 1},
        {"tap 150.5 179", "Canvas/Panel/PlayBtn", 2},
        {"tap 750 120", "Canvas/Panel/LockedBtn", 2},  // takes the tap, does nothing
        {"tap 150 320", nullptr, 2},                   // the hidden button is not there
        {"tap 5 5", nullptr, 2},                       // the panel's picture takes no hits
        {"tap 405 105", "Canvas/Panel/AddBtn", 7},
        {"tap -50 99999", nullptr, 7},
    };
    for (const auto& c : cases) {
        Json a = One(c.line);
        EXPECT_EQ(a["ok"], true) << c.line;
        EXPECT_EQ(a["hit"], c.hit ? Json(c.hit) : Json(nullptr)) << c.line;
        EXPECT_EQ(gauge()->count, c.count) << c.line;
    }
}

// A refused tap says what canvas points mean now: the canvas's size follows the screen's aspect.
TEST_F(DriverTest, ARefusedTapNamesTheCanvasAtTheCurrentSize) {
    const struct {
        engine::Vec2 pixels;
        const char* canvas;
    } sizes[] = {{{1280, 720}, "1280x720"}, {{1600, 720}, "1600x720"}, {{960, 720}, "960x720"}};
    for (const auto& size : sizes) {
        engine::Screen::FitTo(size.pixels);
        EXPECT_EQ(One("tap 1 x")["error"], "X and Y must be numbers (canvas points from the top left; the canvas is " +
                                               std::string(size.canvas) + " at this size)");
    }
    engine::Screen::FitTo({1280, 720});
}

TEST_F(DriverTest, ObjectAnswersInTheDocumentedShape) {
    EXPECT_EQ(Raw("object Canvas/Panel/PlayBtn"),
              R"({"ok":true,"path":"Canvas/Panel/PlayBtn","active":true,"activeInHierarchy":true,)"
              R"("position":[0.0,0.0,0.0],"components":["RectTransform","Image","Button"]})");
    w.Find("Gauge")->transform.SetPosition({1.5f, -2.0f, 0.1f});
    w.Find("Panel")->SetActive(false);
    // A bare name finds inactive objects too.
    EXPECT_EQ(Raw("object Gauge"), R"({"ok":true,"path":"Gauge","active":true,"activeInHierarchy":true,)"
                                   R"("position":[1.5,-2.0,0.1],"components":["Gauge"]})");
    EXPECT_EQ(Raw("object AddBtn"),
              R"({"ok":true,"path":"Canvas/Panel/AddBtn","active":true,"activeInHierarchy":false,)"
              R"("position":[0.0,0.0,0.0],"components":["RectTransform","Image","Button"]})");
}

TEST_F(DriverTest, TreeAnswersInTheDocumentedShape) {
    EXPECT_EQ(
        Raw("tree Canvas/Panel/Caption"),
        R"({"ok":true,"tree":{"name":"Caption","active":true,"components":["RectTransform","Text"],"children":[]}})");
    Json panel = One("tree Panel")["tree"];
    ASSERT_EQ(panel["children"].size(), 5u);
    EXPECT_EQ(panel["children"][3]["name"], "HiddenBtn");
    EXPECT_EQ(panel["children"][3]["active"], false);

    One("load Other");
    EXPECT_EQ(
        Raw("tree"),
        R"({"ok":true,"tree":[)"
        R"({"scene":"Other","roots":[{"name":"Plain","active":true,"components":[],"children":[]}]},)"
        R"({"scene":"DontDestroyOnLoad","roots":[{"name":"Keeper","active":true,"components":["Gauge"],"children":[]}]}]})");
}

}  // namespace
}  // namespace driver_test
