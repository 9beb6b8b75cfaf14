// get, set, count, call and wait until over registered fields and operations.
#include <gtest/gtest.h>

#include "driver_fixture.h"

namespace driver_test {
namespace {

using driver::Json;

// Compares the raw answer text, so key order and number format count too: a float zero is 0.0, and
// 0.07f prints as 0.07 without the digits that widening to double would add. An empty handle in a
// list becomes null.
TEST_F(DriverTest, GetGivesEachKindInItsJsonForm) {
    const struct {
        const char* name;
        const char* json;
    } cases[] = {
        {"count", "0"},
        {"elapsed", "0.0"},
        {"armed", "false"},
        {"label", R"("idle")"},
        {"caption", R"({"active":true,"text":"Ready"})"},
        {"bar", R"({"active":true,"fill":0.07,"color":[1.0,0.5,0.25,1.0]})"},
        {"play", R"({"active":true,"interactable":true})"},
        {"panel", R"({"active":true})"},
        {"captions", R"([{"active":true,"text":"Ready"},null])"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Raw(std::string("get Gauge.") + c.name), std::string(R"({"ok":true,"value":)") + c.json + "}")
            << c.name;
    // Only the parent is switched off, so "active" reports the state in the hierarchy, not the
    // button's own flag.
    w.Find("Panel")->SetActive(false);
    EXPECT_EQ(Raw("get Gauge.play"), R"({"ok":true,"value":{"active":false,"interactable":true}})");
}

TEST_F(DriverTest, SetWritesPlainFieldsWithTheirOwnKind) {
    auto answers = Run(
        "set Gauge.count 42\n"
        "set Gauge.elapsed 2.5\n"
        "set Gauge.armed true\n"
        "set Gauge.label \"two words\"\n"
        "get Gauge.label\n");
    for (const auto& a : answers) EXPECT_EQ(a["ok"], true) << a.dump();
    EXPECT_EQ(gauge()->count, 42);
    // 2.5 has an exact binary form, so plain equality works here.
    EXPECT_EQ(gauge()->elapsed, 2.5f);
    EXPECT_TRUE(gauge()->armed);
    EXPECT_EQ(answers[4]["value"], "two words");
}

// Indexes start at 0 in creation order: Gauge is #0, Second is #1 and Keeper is #2. A static
// holder has no instances and takes no index.
TEST_F(DriverTest, InstancesCountFromTheFirstCreatedAndStaticHoldersGoByName) {
    auto answers = Run(
        "get Gauge#2.label\n"  // Keeper, in the scene of objects that survive loads
        "count Gauge\n"
        "count Gauge active\n"  // Second is disabled
        "set Gauge#1.count 7\n"
        "get Limits.Max\n"
        "set Limits.Max 3\n"
        "call Limits.Reset\n"
        "get Limits.Max\n"
        "count Nobody\n"
        "count Nobody active\n"
        "count Camera\n"  // a platform type with no live instance
        "click Nobody.Increment\n");
    EXPECT_EQ(answers[0]["value"], "kept");
    EXPECT_EQ(answers[1]["count"], 3);
    // The plain count includes the disabled component; the active one leaves it out, 3 against 2.
    EXPECT_EQ(answers[2]["count"], 2);
    EXPECT_EQ(w.FindAny("Second")->GetComponent<Gauge>()->count, 7);
    EXPECT_EQ(answers[4]["value"], 10);
    // The script set Max to 3, so reading 10 again shows that Reset ran.
    EXPECT_EQ(answers[7]["value"], 10);
    for (int i : {8, 9, 11}) {
        EXPECT_EQ(answers[i]["ok"], false) << answers[i].dump();
        EXPECT_EQ(answers[i]["error"], "unknown component Nobody");
    }
    // A known type without instances counts as 0, while an unknown name is an error.
    EXPECT_EQ(answers[10]["count"], 0);
}

TEST_F(DriverTest, CallRunsOperationsAndReportsTheirResult) {
    EXPECT_EQ(Raw("call Gauge.OnPress_Add 4"), R"({"ok":true})");
    // After adding 4, Doubled returns 4 * 2 = 8. An operation that returns nothing leaves "result"
    // out of its answer.
    EXPECT_EQ(Raw("call Gauge.Doubled"), R"({"ok":true,"result":8})");
    EXPECT_EQ(gauge()->count, 4);
}

TEST_F(DriverTest, WaitUntilStepsUntilTheFieldComparesTrue) {
    Json a = One("wait until Gauge.elapsed >= 0.5");
    EXPECT_EQ(a["ok"], true) << a.dump();
    EXPECT_GE(a["value"].get<double>(), 0.5);
    // The wait must stop at the first frame that satisfies the comparison, so the overshoot stays
    // below one frame.
    EXPECT_LT(a["value"].get<double>(), 0.5 + w.frameSeconds());
    // "frames" is the world's running total, not the length of this wait, which is why a wait that
    // steps nothing also reports 30.
    EXPECT_EQ(a["frames"], 30);
    // Already true: no frame runs.
    EXPECT_EQ(One("wait until Gauge.label == idle")["frames"], 30);
    EXPECT_EQ(One("wait until Gauge.caption != null")["value"], Json::parse(R"({"active":true,"text":"Ready"})"));
    EXPECT_EQ(One("wait until Gauge.armed == false")["value"], false);
}

TEST_F(DriverTest, WaitUntilTimesOutWithAnErrorAfterItsMaximum) {
    // The number after the compared value is the time limit: 1.5 s at 60 frames per second is 90
    // frames.
    Json a = One("wait until Gauge.count == 99 1.5");
    EXPECT_EQ(a["ok"], false);
    EXPECT_EQ(a["error"], "timed out after 1.5 s waiting for Gauge.count == 99 (Gauge.count is 0)");
    EXPECT_EQ(w.time().frameCount, 90u);
    // A missing instance does not end the wait at once as it does for get; the driver keeps
    // stepping and names the cause when time runs out.
    a = One("wait until Gauge#5.count > 0 0.1");
    EXPECT_EQ(a["error"], "timed out after 0.1 s waiting for Gauge#5.count > 0 (no live Gauge)");
}

TEST_F(DriverTest, WaitUntilSeesAnInstanceThatAppearsLater) {
    // Only Keeper survives into "Other"; a Gauge made there later is still found.
    One("load Other");
    // Keeper was #2 before the load and is now the first live one, so the name without an index
    // finds it.
    EXPECT_EQ(One("get Gauge.label")["value"], "kept");
    w.Destroy(w.Find("Keeper"));
    // The destroyed object is looked up only after a frame has run.
    One("frames 1");
    EXPECT_EQ(One("get Gauge.count")["error"], "no live Gauge");
    w.CreateObject("Late")->AddComponent<Gauge>();
    EXPECT_EQ(One("wait until Gauge.elapsed > 0.1 1")["ok"], true);
}

}  // namespace
}  // namespace driver_test
