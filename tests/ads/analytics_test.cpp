/*
 * Checks which analytics events reach the SDK, under which names, and from what moment. Design
 * events and ad moments pass through a gate, Constant::firebaseInitialized, which the handler
 * opens after a four-second wait and a successful dependency check; events sent directly by the ad
 * manager skip it. Some tests set the gate by hand, while the start-up tests create the handler
 * and step frames until the check answers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/ads_logs_helper.h"
#include "ads/iron_source_ads_manager.h"
#include "ads/tolvar_firebase_handler.h"
#include "ads_fixture.h"

namespace ads_test {
namespace {

using engine::sdk::DependencyStatus;

class Analytics : public AdsFixture {
protected:
    // The dependency check runs on the SDK's own thread, so its answer lands on whichever
    // frame follows the thread's end: step frames, giving the thread real time, until it has.
    void RunUntilChecked(const TolvarFirebaseHandler& handler) {
        // A limit in real time, not world time, so a check that never answers ends in failed
        // expectations instead of an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // UnavailableOther is the handler's value before the check answers and so means "still
        // waiting" here. A test that made the check return that very status would wait out the
        // full ten seconds.
        while (handler.dependencyStatus == DependencyStatus::UnavailableOther &&
               std::chrono::steady_clock::now() < deadline) {
            world.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    TolvarFirebaseHandler* MakeHandler() {
        engine::World::BuildScope scope(world);
        return world.CreateObject("TolvarFirebaseHandler")->AddComponent<TolvarFirebaseHandler>();
    }
};

TEST_F(Analytics, DesignEventsBeforeAnalyticsIsReadyAreDroppedWithoutALogLine) {
    Constant::LogDesignEvent("Shop_Open");
    AdsLogsHelper::Logs(Ads_Events::Initialized);
    EXPECT_TRUE(events().empty());
    // The absent line shows that the event is dropped before it is logged, not only before it is
    // sent.
    EXPECT_FALSE(world.log.Contains("event Is::"));
}

TEST_F(Analytics, DirectEventsReachTheSdkAtOnceWhetherOrNotAnalyticsIsReady) {
    // The manager is not initialized and the gate is still closed, yet both events below arrive.
    IronSourceAdsManager* ads = MakeManager();
    ads->SendFirebaseEvent("lvl_1_start");
    ads->SendFirebaseEvent("a.b:c");  // sent as it stands
    EXPECT_EQ(events(), (std::vector<std::string>{"lvl_1_start", "a.b:c"}));
    EXPECT_TRUE(world.log.lines().empty());
}

TEST_F(Analytics, DesignEventNamesArriveWithDotsAndColonsAsUnderscores) {
    Constant::firebaseInitialized = true;
    const std::string name = "Gun.Bought:3.Skin";
    Constant::LogDesignEvent(name);
    // The caller's string keeps its dots and colons; only the name that is sent is rewritten.
    EXPECT_EQ(name, "Gun.Bought:3.Skin");
    EXPECT_EQ(events(), std::vector<std::string>{"Gun_Bought_3_Skin"});
    EXPECT_TRUE(world.log.Contains("event Is:: Gun_Bought_3_Skin"));
}

TEST_F(Analytics, StartsFourSecondsAfterTheHandlerStartsAndThenLetsDesignEventsThrough) {
    TolvarFirebaseHandler* handler = MakeHandler();
    world.RunFor(3.9);
    EXPECT_FALSE(Constant::firebaseInitialized);
    EXPECT_EQ(handler->dependencyStatus, DependencyStatus::UnavailableOther);

    RunUntilChecked(*handler);
    // The number of frames stepped depends on how fast the check's thread finishes, so only a
    // lower bound can be tested.
    EXPECT_GE(world.time().time, 4.0);
    EXPECT_TRUE(Constant::firebaseInitialized);
    EXPECT_EQ(handler->dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(world.log.Contains("ZK >> Firebase Initialized."));
    AdsLogsHelper::Logs(Ads_Events::RewardedAdReward);
    EXPECT_EQ(events(), std::vector<std::string>{"IronSource_rAd_Reward"});
}

TEST_F(Analytics, AFailedDependencyCheckLeavesAnalyticsOffForTheRun) {
    // Set before the handler exists, so the result is in place when the check runs after the wait.
    services->analytics().SetDependencyCheckResult(DependencyStatus::UnavailableMissing);
    TolvarFirebaseHandler* handler = MakeHandler();
    world.RunFor(4.0);
    RunUntilChecked(*handler);
    EXPECT_FALSE(Constant::firebaseInitialized);
    EXPECT_EQ(handler->dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(world.log.Contains(" ZK >>Could not resolve all Firebase dependencies: UnavailableMissing"));
    Constant::LogDesignEvent("Shop_Open");
    EXPECT_TRUE(events().empty());
}

TEST_F(Analytics, AdMomentsMapToTheirFixedNames) {
    Constant::firebaseInitialized = true;
    struct Case {
        int value;
        std::vector<std::string> sent;
    };
    // Plain numbers are cast to the enum so that -1 can be tried too. Values 53 and 54 share one
    // name, and an empty list means nothing is sent.
    const std::vector<Case> cases = {
        {0, {"IronSource_Initializing"}},
        {10, {"IronSource_smalllBanner_WillDisplay"}},
        {22, {}},
        {40, {}},
        {47, {}},
        {51, {"IronSource_iAd_RewardFailedToShow"}},
        {53, {"IronSource_iad_NotLoaded"}},
        {54, {"IronSource_iad_NotLoaded"}},
        {58, {"IronSource_MB_Hide"}},
        {59, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Events pile up over the loop, so each case compares only what was added after this
        // count. For value 10, one event is already there and the slice starts at index 1.
        const size_t before = events().size();
        AdsLogsHelper::Logs(static_cast<Ads_Events>(c.value));
        EXPECT_EQ(std::vector<std::string>(events().begin() + static_cast<long>(before), events().end()), c.sent);
    }
    EXPECT_EQ(LinesWith("ZK >> IronSource_iad_ShowCall_Offline"), 1);  // value 47's only effect
}

}  // namespace
}  // namespace ads_test
