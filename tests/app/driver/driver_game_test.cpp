// Scenes, the log, the profile store and the device through the driver.
#include <gtest/gtest.h>

#include "driver_fixture.h"
#include "platform/core/log.h"
#include "platform/device/local_clock.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"

namespace driver_test {
namespace {

using driver::Json;

TEST_F(DriverTest, LoadStepsUntilTheNewSceneRanItsFirstFrame) {
    Json a = One("load Other");
    EXPECT_EQ(a["ok"], true) << a.dump();
    EXPECT_EQ(a["scene"], "Other");
    EXPECT_EQ(a["frames"], 2);  // replaced at the end of frame 1, first frame is frame 2
    EXPECT_EQ(Raw("scene"), R"({"ok":true,"name":"Other","buildIndex":1,"loading":false,"progress":1.0})");
    // Loading the active scene again builds it afresh.
    a = One("load Other");
    // The total rises from 2 to 4, so reloading the active scene costs the same two frames as the
    // first load.
    EXPECT_EQ(a["frames"], 4);
}

TEST_F(DriverTest, WaitSceneStepsThroughAnAsynchronousLoad) {
    EXPECT_EQ(One("wait scene Start")["frames"], 1);  // the start-up scene needs its first frame
    One("call Gauge.GoOther");
    // The call only starts the load and steps no frame, so the old scene is still the active one.
    Json s = One("scene");
    EXPECT_EQ(s["loading"], true);
    EXPECT_EQ(s["name"], "Start");
    Json a = One("wait scene Other");
    EXPECT_EQ(a["ok"], true) << a.dump();
    EXPECT_EQ(a["scene"], "Other");
    // An asynchronous load takes at least the world's minimum time, so the wait has to step
    // through all of it.
    EXPECT_GE(a["realtime"].get<double>(), w.minimumLoadSeconds);
    // Nothing loads Start again, so this wait can only run into its 0.5 s limit.
    a = One("wait scene Start 0.5");
    EXPECT_EQ(a["error"], "timed out after 0.5 s waiting for scene Start (active: Other)");
}

TEST_F(DriverTest, LogGivesTheLinesSinceTheLastLogAndStillPassesThemOn) {
    engine::Log("first line");
    engine::Log("second \"quoted\" line");
    EXPECT_EQ(Raw("log"), R"({"ok":true,"lines":["first line","second \"quoted\" line"]})");
    // Each log command empties the driver's list, so asking again straight away gives no lines.
    EXPECT_EQ(Raw("log"), R"({"ok":true,"lines":[]})");
    EXPECT_TRUE(w.log.Contains("first line"));  // the sink before the driver's still hears it
}

TEST_F(DriverTest, PrefsReadAndWriteTheProfileStoreByKind) {
    // Asked before a store is set: the answer must be an error, not a default value.
    EXPECT_EQ(One("prefs get int score")["error"], "no profile store is open");
    auto store = engine::PrefsStore::InMemory();
    // PlayerPrefs is handed a plain pointer while the test keeps ownership, so the pointer is
    // cleared below before the store is destroyed.
    engine::PlayerPrefs::SetStore(store.get());
    auto answers = Run(
        "prefs set int score 250\n"
        "prefs set float BackImgProgress 0.07\n"
        "prefs set string player \"Big Boss\"\n"
        "prefs get int score\n"
        "prefs get float BackImgProgress\n"
        "prefs get string player\n"
        "prefs get int missing\n"
        "prefs set int score 2147483648\n");
    engine::PlayerPrefs::SetStore(nullptr);
    EXPECT_EQ(driver::Dump(answers[3]), R"({"ok":true,"value":250})");
    EXPECT_EQ(driver::Dump(answers[4]), R"({"ok":true,"value":0.07})");
    EXPECT_EQ(answers[5]["value"], "Big Boss");
    // A missing key is not an error: it reads as 0.
    EXPECT_EQ(answers[6]["value"], 0);
    // 2147483648 is one more than a 32-bit int can hold, so the write is refused and the earlier
    // 250 stays.
    EXPECT_EQ(answers[7]["ok"], false);
    EXPECT_EQ(store->GetInt("score"), 250);  // the bad write lost nothing
}

// 45 seconds after 23:59:30 is 00:00:15 on the next day, which is 29 February because 2024 is a
// leap year; 86400 seconds back is one whole day. The last line has a space where the command
// expects a T, so it is refused.
TEST_F(DriverTest, DeviceClockMovesAndSetsTheLocalClock) {
    auto answers = Run(
        "device clock set 2024-02-28T23:59:30\n"
        "device clock +45\n"
        "device clock -86400\n"
        "device clock set 2024-02-28 23:59:30\n");
    EXPECT_EQ(driver::Dump(answers[0]), R"({"ok":true,"now":"2024-02-28 23:59:30"})");
    EXPECT_EQ(answers[1]["now"], "2024-02-29 00:00:15");
    EXPECT_EQ(answers[2]["now"], "2024-02-28 00:00:15");
    EXPECT_EQ(answers[3]["ok"], false);
    // The clock is shared by the whole process, so later tests would otherwise see the date set
    // here.
    engine::LocalClock::ResetToSystemTime();
}

// The second pause finds the game already paused and must not notify it again, so each counter
// ends at 1.
TEST_F(DriverTest, DevicePauseAndResumeReachTheGameOnce) {
    Run("device pause\ndevice pause\ndevice resume\n");
    Gauge* g = gauge();
    EXPECT_EQ(g->pauses, 1);
    EXPECT_EQ(g->resumes, 1);
    EXPECT_FALSE(w.applicationPaused());
}

}  // namespace
}  // namespace driver_test
