/*
 * Runs the driver's ad, analytics and network commands against the fixture's world and checks both
 * the answer and the state left behind. Constructing the test class registers the handlers into a
 * table, and Run looks one up by its words and calls it. The answers carry an "ok" field, and the
 * effects are read back through a real ad manager or the global network setting. One test
 * registers through a fake driver instead, whose handlers also receive the driver itself.
 */
#include <gtest/gtest.h>

#include <map>

#include "ads/ads_driver_commands.h"
#include "ads_fixture.h"

namespace ads_test {
namespace {

using ads_driver::Json;

class AdsDriverCommands : public AdsFixture {
protected:
    AdsDriverCommands() {
        ads_driver::RegisterAdsDriverCommands(
            [this](const std::string& words, ads_driver::Handler handler) { table[words] = std::move(handler); });
    }
    // The lookup uses at(), so words that were not registered throw and fail the test instead of
    // adding an empty handler to the table.
    Json Run(const std::string& words, const ads_driver::Args& args = {}) { return table.at(words)(args); }

    std::map<std::string, ads_driver::Handler> table;
};

// Stands in for the driver: a table of commands by their words.
struct FakeDriver {
    std::map<std::string, std::function<Json(FakeDriver&, const ads_driver::Args&)>> commands;
    void AddCommand(const std::string& words, std::function<Json(FakeDriver&, const ads_driver::Args&)> handler) {
        commands[words] = std::move(handler);
    }
};

TEST_F(AdsDriverCommands, RegistersEveryCommandByItsWordsOnTheDriver) {
    FakeDriver driver;
    ads_driver::AddAdsCommands(driver);
    for (const char* words :
         {"ads", "ads fill", "ads watch", "ads latency", "ads state", "analytics", "device network"})
        EXPECT_TRUE(driver.commands.count(words)) << words;
    EXPECT_EQ(driver.commands.at("analytics")(driver, {})["ok"], true);
    EXPECT_EQ(driver.commands.at("ads")(driver, {"show"})["ok"], false);
}

TEST_F(AdsDriverCommands, BadWordsAreRefusedAndChangeNothing) {
    struct Case {
        const char* words;
        ads_driver::Args args;
    };
    // The latency cases cover a negative number, a word, a not-a-number and a value beyond the
    // range of a double.
    const std::vector<Case> cases = {
        {"ads fill", {"popup", "1"}},
        {"ads fill", {"rewarded", "2"}},
        {"ads fill", {"rewarded"}},
        {"ads watch", {"later"}},
        {"ads watch", {}},
        {"ads latency", {"-1"}},
        {"ads latency", {"fast"}},
        {"ads latency", {"nan"}},
        {"ads latency", {"1e999"}},
        {"ads state", {"now"}},
        {"analytics", {"all"}},
        {"device network", {"wifi"}},
    };
    for (const Case& c : cases) {
        const Json answer = Run(c.words, c.args);
        EXPECT_EQ(answer["ok"], false) << c.words;
        EXPECT_TRUE(answer["error"].is_string()) << c.words;
    }
    // The fixture starts each test on local area, so this value shows that the refused "wifi" did
    // not move it.
    EXPECT_EQ(engine::Reachability::Get(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    IronSourceAdsManager* ads = InitializedManager();  // latency still 0.5, rewarded still filled
    EXPECT_TRUE(ads->IsRewardedAdReady());
}

TEST_F(AdsDriverCommands, StateFollowsFillLatencyAndEndings) {
    // Fill and latency go in before the manager starts, because its first loads go out as soon as
    // the SDK is up.
    EXPECT_EQ(Run("ads fill", {"interstitial", "0"})["ok"], true);
    EXPECT_EQ(Run("ads latency", {"0.25"})["ok"], true);
    IronSourceAdsManager* ads = MakeManager();
    ads->Initialize();
    world.RunFor(0.6);  // up at 0.25, loads back at 0.5

    Json state = Run("ads state");
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["initialized"], true);
    EXPECT_EQ(state["bannerLoaded"], true);
    EXPECT_EQ(state["interstitialReady"], false);
    EXPECT_EQ(state["rewardedReady"], true);
    EXPECT_EQ(state["appOpenLoaded"], false);
    EXPECT_TRUE(state["showing"].is_null());

    // The ending has to be chosen before the show, since it applies to the video shown next.
    EXPECT_EQ(Run("ads watch", {"skip"})["ok"], true);
    int paid = 0;
    ads->ShowRewardedVideo([&] { ++paid; }, "Revive_RV");
    world.RunFrames(1);
    state = Run("ads state");
    EXPECT_EQ(state["showing"], (Json{{"kind", "rewarded"}, {"placement", "Revive_RV"}}));
    world.RunFor(2.0);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsDriverCommands, AnalyticsListsEveryEventSentAndTheNetworkCanBePulled) {
    IronSourceAdsManager* ads = MakeManager();
    ads->SendFirebaseEvent("lvl_1_start");
    ads->SendFirebaseEvent("LootBox_RV");
    EXPECT_EQ(Run("analytics")["events"], (Json{"lvl_1_start", "LootBox_RV"}));

    // Reachability is global, not part of the world; the fixture's destructor puts it back for the
    // next test.
    EXPECT_EQ(Run("device network", {"none"})["ok"], true);
    EXPECT_FALSE(engine::Reachability::IsReachable());
    EXPECT_EQ(Run("device network", {"carrier"})["ok"], true);
    EXPECT_EQ(engine::Reachability::Get(), engine::NetworkReachability::ReachableViaCarrierDataNetwork);
}

}  // namespace
}  // namespace ads_test
