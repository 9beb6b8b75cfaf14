// buttons, click, tap, object and tree: what a player could press, and the hierarchy's JSON.
#include <gtest/gtest.h>

#include "driver_fixture.h"

namespace driver_test {
namespace {

using driver::Json;

TEST_F(DriverTest, ButtonsListsWhatAPlayerCouldPressNow) {
    EXPECT_EQ(Raw("buttons"),
              R"({"ok":true,"buttons":[{"bind":"Gauge.Increment","arg":null,"path":"Canvas/Panel/PlayBtn"},)"
              R"({"bind":"Gauge.OnPress_Add","arg":5,"path":"Canvas/Panel/AddBtn"}]})");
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

TEST_F(DriverTest, ObjectAnswersInTheDocumentedShape) {
    EXPECT_EQ(Raw("object Canvas/Panel/PlayBtn"),
              R"({"ok":true,"path":"Canvas/Panel/PlayBtn","active":true,"activeInHierarchy":true,)"
              R"("position":[0.0,0.0,0.0],"components":["RectTransform","Image","Button"]})");
    w.Find("Gauge")->transform.SetPosition({1.5f, -2.0f, 0.1f});
    w.Find("Panel")->SetActive(false);
    // A bare name finds inactive objects too.
    EXPECT_EQ(Raw("object Gauge"),
              R"({"ok":true,"path":"Gauge","active":true,"activeInHierarchy":true,)"
              R"("position":[1.5,-2.0,0.1],"components":["Gauge"]})");
    EXPECT_EQ(Raw("object AddBtn"),
              R"({"ok":true,"path":"Canvas/Panel/AddBtn","active":true,"activeInHierarchy":false,)"
              R"("position":[0.0,0.0,0.0],"components":["RectTransform","Image","Button"]})");
}

TEST_F(DriverTest, TreeAnswersInTheDocumentedShape) {
    EXPECT_EQ(Raw("tree Canvas/Panel/Caption"),
              R"({"ok":true,"tree":{"name":"Caption","active":true,"components":["RectTransform","Text"],"children":[]}})");
    Json panel = One("tree Panel")["tree"];
    ASSERT_EQ(panel["children"].size(), 5u);
    EXPECT_EQ(panel["children"][3]["name"], "HiddenBtn");
    EXPECT_EQ(panel["children"][3]["active"], false);

    One("load Other");
    EXPECT_EQ(Raw("tree"),
              R"({"ok":true,"tree":[)"
              R"({"scene":"Other","roots":[{"name":"Plain","active":true,"components":[],"children":[]}]},)"
              R"({"scene":"DontDestroyOnLoad","roots":[{"name":"Keeper","active":true,"components":["Gauge"],"children":[]}]}]})");
}

}  // namespace
}  // namespace driver_test
