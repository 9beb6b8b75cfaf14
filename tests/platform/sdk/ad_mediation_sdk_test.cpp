/*
 * Drives the ad SDK sandbox through its public calls and checks which notifications arrive, in
 * what order and on which frame. A Harness holds the SDK, a settable network state and a clock;
 * its callbacks turn each notification into a string in a list that the tests compare whole. Calls
 * on the SDK only ask for something, and the answers come out of a later Update, so a test has to
 * run frames before it looks at the list. Most tests start from Ready, which finishes
 * initialisation and empties the list.
 */
#include "platform/sdk/ad_mediation_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine::sdk {
namespace {

// At this step 0.5 s is 32 frames and 0.25 s is 16, which is where the counts of 31 + 1 and 15 + 1
// below come from.
constexpr double kDt = 1.0 / 64;  // exact in binary, so latencies land on whole frames

// One sandbox with every notification written down, and a clock that only moves by frames.
// Anything heard outside Update is a fault in itself.
struct Harness {
    Reachability network = Reachability::LocalNetwork;
    // The SDK gets a function rather than a value, so a test can change network at any time and
    // the next query sees it. The lambda holds this, so a Harness has to stay where it was built.
    AdMediationSdk sdk{[this] { return network; }};
    std::vector<std::string> heard;
    double now = 0.0;
    bool inUpdate = false;
    int heardOutsideUpdate = 0;

    Harness() {
        // Passed on by copy into each callback, because this local is gone once the constructor
        // returns.
        auto note = [this](std::string what) {
            if (!inUpdate) ++heardOutsideUpdate;
            heard.push_back(std::move(what));
        };
        auto noteError = [note](std::string what) {
            // Appends the numeric error code after a colon, the form Err builds for the expected
            // lists.
            return [note, what](const AdError& e) { note(what + ":" + std::to_string(static_cast<int>(e.code))); };
        };
        sdk.onInitializationCompleted = [note] { note("init"); };
        sdk.onBannerLoaded = [note] { note("banner.loaded"); };
        sdk.onBannerLoadFailed = noteError("banner.loadFailed");
        sdk.onBannerClicked = [note] { note("banner.clicked"); };
        sdk.onInterstitialReady = [note] { note("interstitial.ready"); };
        sdk.onInterstitialLoadFailed = noteError("interstitial.loadFailed");
        sdk.onInterstitialOpened = [note] { note("interstitial.opened"); };
        sdk.onInterstitialClicked = [note] { note("interstitial.clicked"); };
        sdk.onInterstitialShowFailed = noteError("interstitial.showFailed");
        sdk.onInterstitialClosed = [note] { note("interstitial.closed"); };
        sdk.onRewardedVideoReady = [note] { note("rewarded.ready"); };
        sdk.onRewardedVideoLoadFailed = noteError("rewarded.loadFailed");
        sdk.onRewardedVideoOpened = [note] { note("rewarded.opened"); };
        sdk.onRewardedVideoClosed = [note] { note("rewarded.closed"); };
        sdk.onRewardedVideoShowFailed = noteError("rewarded.showFailed");
        sdk.onRewardedVideoRewarded = [note](const std::string& p) { note("rewarded.paid:" + p); };
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the update, so the first Update sees 1/64 s and a request
            // made at time 0 with latency 0.5 is answered on frame 32.
            now += kDt;
            // The flag is up only during Update, which lets note tell a late answer from one given
            // inside the caller's own request.
            inUpdate = true;
            sdk.Update(now);
            inUpdate = false;
        }
    }
    // Adding 0.5 rounds to the nearest frame: 1.5 - kDt becomes 95 frames, not 94 through a
    // rounding error.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }

    // Initialised with manual rewarded loading, as the game runs it, and nothing heard yet.
    void Ready() {
        // Set ahead of Init, since initialising without it starts a rewarded load whose answer
        // would turn up in the lists.
        sdk.SetManualLoadRewardedVideo(true);
        sdk.Init("sandbox-app-key");
        // One second is well past the default latency of half a second; clearing then drops the
        // "init" entry.
        RunFor(1.0);
        heard.clear();
    }

    void Load(AdKind kind) {
        if (kind == AdKind::Banner) sdk.LoadBanner(BannerPosition::Bottom, "BANNER");
        if (kind == AdKind::Interstitial) sdk.LoadInterstitial();
        if (kind == AdKind::Rewarded) sdk.LoadRewardedVideo();
    }

    int Count(const std::string& what) const { return static_cast<int>(std::count(heard.begin(), heard.end(), what)); }
};

// The expected counterpart of noteError; the two formats must stay the same or each error
// comparison fails.
std::string Err(const char* what, AdErrorCode code) {
    return std::string(what) + ":" + std::to_string(static_cast<int>(code));
}

using Heard = std::vector<std::string>;

TEST(AdMediationSdk, InitialisationCompletesOneLatencyLaterFromUpdateOnly) {
    Harness h;
    ASSERT_TRUE(h.sdk.SetLoadLatency(0.5));
    EXPECT_FALSE(h.sdk.Init(""));
    EXPECT_TRUE(h.sdk.Init("sandbox-app-key"));
    EXPECT_FALSE(h.sdk.Init("sandbox-app-key"));  // a second request changes nothing
    EXPECT_TRUE(h.sdk.InitAdQuality("sandbox-app-key"));
    h.sdk.ValidateIntegration();
    EXPECT_TRUE(h.sdk.adQualityStarted());
    EXPECT_TRUE(h.sdk.integrationValidated());

    // 31 frames are 0.484 s, just short of the latency; the 32nd reaches 0.5 s exactly.
    h.Frames(31);
    EXPECT_TRUE(h.heard.empty());
    EXPECT_FALSE(h.sdk.initialized());
    h.Frames(1);
    EXPECT_EQ(h.heard, (Heard{"init"}));
    EXPECT_TRUE(h.sdk.initialized());
    EXPECT_EQ(h.heardOutsideUpdate, 0);
}

TEST(AdMediationSdk, BadSettingsAreRefusedAndKeepTheOldValue) {
    Harness h;
    // NaN needs its own case, as a plain test for "less than zero" would let it through.
    EXPECT_FALSE(h.sdk.SetLoadLatency(-1.0));
    EXPECT_FALSE(h.sdk.SetLoadLatency(std::nan("")));
    EXPECT_FALSE(h.sdk.SetAdDuration(-0.5));
    EXPECT_FALSE(h.sdk.SetFill(AdKind::AppOpen, false));
    h.sdk.Init("sandbox-app-key");
    // Proves the refused values left no trace: initialisation still takes the default 32 frames.
    h.Frames(31);
    EXPECT_FALSE(h.sdk.initialized());  // still the default half second
    h.Frames(1);
    EXPECT_TRUE(h.sdk.initialized());
}

// One row for each pairing of ad kind and fill, with the single notification it should lead to.
struct LoadCase {
    AdKind kind;
    bool fills;
    std::string answer;
};

class AdMediationLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(AdMediationLoad, AnswersAfterTheLatencyByFill) {
    const LoadCase& c = GetParam();
    Harness h;
    h.Ready();
    ASSERT_TRUE(h.sdk.SetFill(c.kind, c.fills));
    ASSERT_TRUE(h.sdk.SetLoadLatency(0.25));
    h.Load(c.kind);
    EXPECT_TRUE(h.heard.empty()) << "answered inside the call";
    // 15 frames are 0.234 s and the 16th makes 0.25 s, so the answer is pinned to one frame.
    h.Frames(15);
    EXPECT_TRUE(h.heard.empty()) << "answered before the latency";
    h.Frames(1);
    EXPECT_EQ(h.heard, (Heard{c.answer}));
    const bool ready = c.kind == AdKind::Banner         ? h.sdk.banner().loaded
                       : c.kind == AdKind::Interstitial ? h.sdk.IsInterstitialReady()
                                                        : h.sdk.IsRewardedVideoAvailable();
    EXPECT_EQ(ready, c.fills);
    // Two more seconds would bring out a repeated answer, or one still held back.
    h.RunFor(2.0);
    EXPECT_EQ(h.heard.size(), 1u) << "one request, one answer";
    EXPECT_EQ(h.heardOutsideUpdate, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, AdMediationLoad,
    ::testing::Values(LoadCase{AdKind::Banner, true, "banner.loaded"},
                      LoadCase{AdKind::Banner, false, Err("banner.loadFailed", AdErrorCode::NoFill)},
                      LoadCase{AdKind::Interstitial, true, "interstitial.ready"},
                      LoadCase{AdKind::Interstitial, false, Err("interstitial.loadFailed", AdErrorCode::NoFill)},
                      LoadCase{AdKind::Rewarded, true, "rewarded.ready"},
                      LoadCase{AdKind::Rewarded, false, Err("rewarded.loadFailed", AdErrorCode::NoFill)}));

TEST(AdMediationSdk, LoadsFailWhileOffline) {
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        SCOPED_TRACE(std::string(AdKindName(kind)));
        // Built from the kind's name, so AdKindName has to match the prefixes used in the Harness
        // callbacks.
        const std::string failed = std::string(AdKindName(kind)) + ".loadFailed";
        Harness h;
        h.Ready();

        h.network = Reachability::None;
        h.Load(kind);
        h.Frames(1);  // nothing to wait for without a network
        EXPECT_EQ(h.heard, (Heard{Err(failed.c_str(), AdErrorCode::NoNetwork)}));

        // Losing the network while the request is out fails it too.
        h.heard.clear();
        h.network = Reachability::Carrier;
        h.Load(kind);
        // 10 frames are 0.156 s, well inside the half-second latency, so the request is still out
        // when the network goes.
        h.Frames(10);
        h.network = Reachability::None;
        h.RunFor(1.0);
        EXPECT_EQ(h.heard, (Heard{Err(failed.c_str(), AdErrorCode::NoNetwork)}));
    }
}

TEST(AdMediationSdk, LoadsAndShowsBeforeInitialisationFail) {
    Harness h;
    h.sdk.LoadInterstitial();
    h.sdk.ShowRewardedVideo("Revive_RV");
    EXPECT_TRUE(h.heard.empty());
    // Both failures wait for the next Update and come out in the order of the calls, though they
    // are of different kinds.
    h.Frames(1);
    EXPECT_EQ(h.heard, (Heard{Err("interstitial.loadFailed", AdErrorCode::NotInitialized),
                              Err("rewarded.showFailed", AdErrorCode::NotInitialized)}));
}

struct EndingCase {
    const char* name;
    AdEnding ending;
    RewardOrder order;
    // Such a case keeps the WatchedToEnd ending, so it is the player's close alone that must stop
    // the reward.
    bool playerCloses;  // presses close a quarter of the way in
    Heard expected;
};

TEST(AdMediationSdk, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    const std::string paid = "rewarded.paid:Revive_RV";
    const std::vector<EndingCase> cases = {
        {"watched, reward first",
         AdEnding::WatchedToEnd,
         RewardOrder::BeforeClose,
         false,
         {"rewarded.opened", paid, "rewarded.closed"}},
        {"watched, reward after close",
         AdEnding::WatchedToEnd,
         RewardOrder::AfterClose,
         false,
         {"rewarded.opened", "rewarded.closed", paid}},
        {"closed early by itself",
         AdEnding::ClosedEarly,
         RewardOrder::BeforeClose,
         false,
         {"rewarded.opened", "rewarded.closed"}},
        {"skipped by the player",
         AdEnding::WatchedToEnd,
         RewardOrder::BeforeClose,
         true,
         {"rewarded.opened", "rewarded.closed"}},
        {"display failure",
         AdEnding::DisplayFailure,
         RewardOrder::BeforeClose,
         false,
         {Err("rewarded.showFailed", AdErrorCode::DisplayFailed)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.Ready();
        h.sdk.SetNextEnding(c.ending);
        h.sdk.SetRewardOrder(c.order);
        h.Load(AdKind::Rewarded);
        // Lets the load finish and then clears its "ready" entry, leaving just the notifications
        // of the show itself to compare.
        h.RunFor(1.0);
        h.heard.clear();

        h.sdk.ShowRewardedVideo("Revive_RV");
        EXPECT_TRUE(h.heard.empty());
        if (c.playerCloses) {
            // Half a second of the default two-second ad.
            h.RunFor(0.5);
            h.sdk.Close();
            // The ad is gone from view as soon as Close returns, while the closed notification
            // still waits for the next Update.
            EXPECT_FALSE(h.sdk.showing());
        }
        // Longer than the whole ad, so a reward paid late or by mistake would be in the list by
        // now.
        h.RunFor(5.0);
        EXPECT_EQ(h.heard, c.expected);
        EXPECT_FALSE(h.sdk.showing());
        EXPECT_EQ(h.heardOutsideUpdate, 0);
    }
}

TEST(AdMediationSdk, ShownAdCountsDownForTheOverlayAndClosesByItself) {
    Harness h;
    h.Ready();
    h.sdk.SetAdDuration(2.0);
    h.Load(AdKind::Interstitial);
    h.RunFor(1.0);
    h.heard.clear();

    h.sdk.ShowInterstitial("Level-Complete");
    auto shown = h.sdk.showing();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, AdKind::Interstitial);
    EXPECT_EQ(shown->placement, "Level-Complete");
    // No frame has passed since the call, so the full length is still left.
    EXPECT_DOUBLE_EQ(shown->secondsLeft, 2.0);

    h.RunFor(0.5);
    EXPECT_DOUBLE_EQ(h.sdk.showing()->secondsLeft, 1.5);
    EXPECT_TRUE(h.sdk.ClickAd());
    // 95 frames after the first 32 make 127, or 1.984 s of the 2 s; the next one ends the ad.
    h.RunFor(1.5 - kDt);
    EXPECT_TRUE(h.sdk.showing());
    h.Frames(1);
    EXPECT_FALSE(h.sdk.showing());
    // A click is refused once the ad is gone, and the list below confirms that it left no entry.
    EXPECT_FALSE(h.sdk.ClickAd());
    EXPECT_EQ(h.heard, (Heard{"interstitial.opened", "interstitial.clicked", "interstitial.closed"}));
}

TEST(AdMediationSdk, ClosedEarlyEndsHalfwayThrough) {
    Harness h;
    h.Ready();
    h.sdk.SetAdDuration(2.0);
    h.sdk.SetNextEnding(AdEnding::ClosedEarly);
    h.Load(AdKind::Interstitial);
    h.RunFor(1.0);
    h.sdk.ShowInterstitial("Timed_Ad");
    // An early close comes at half the set length: 63 frames still show the ad and the 64th, at
    // 1.0 s, ends it.
    h.RunFor(1.0 - kDt);
    EXPECT_TRUE(h.sdk.showing());
    h.Frames(1);
    EXPECT_FALSE(h.sdk.showing());
}

TEST(AdMediationSdk, ShowingUsesTheLoadedAdUp) {
    Harness h;
    h.Ready();
    h.Load(AdKind::Rewarded);
    h.Load(AdKind::Interstitial);
    h.RunFor(1.0);
    ASSERT_TRUE(h.sdk.IsRewardedVideoAvailable());
    h.heard.clear();

    h.sdk.ShowRewardedVideo("GunRewardedVideo");
    // The loaded ad is spent when the show begins, not when it closes, so a second show cannot
    // reuse it.
    EXPECT_FALSE(h.sdk.IsRewardedVideoAvailable());
    h.sdk.ShowInterstitial("Timed_Ad");  // only one full-screen ad at a time
    // The refused show must not use up its own ad, which stays loaded for later.
    EXPECT_TRUE(h.sdk.IsInterstitialReady());
    h.RunFor(3.0);
    // The first video has run its two seconds by now and nothing was loaded since, so this show
    // fails as not ready, not as already showing.
    h.sdk.ShowRewardedVideo("GunRewardedVideo");
    h.Frames(1);
    EXPECT_EQ(h.Count("rewarded.paid:GunRewardedVideo"), 1);
    EXPECT_EQ(h.Count(Err("interstitial.showFailed", AdErrorCode::AlreadyShowing)), 1);
    EXPECT_EQ(h.Count(Err("rewarded.showFailed", AdErrorCode::NotReady)), 1);

    h.Load(AdKind::Rewarded);
    h.RunFor(1.0);
    EXPECT_TRUE(h.sdk.IsRewardedVideoAvailable());
}

TEST(AdMediationSdk, ALoadWhileReadyOrLoadingAnswersOnce) {
    Harness h;
    h.Ready();
    h.sdk.LoadInterstitial();
    // Joins the request already under way, so the two calls share one answer.
    h.sdk.LoadInterstitial();
    h.RunFor(1.0);
    EXPECT_EQ(h.heard, (Heard{"interstitial.ready"}));
    h.sdk.LoadInterstitial();  // already loaded: nothing to fetch
    // A loaded ad answers on the next frame without the latency, but still not inside the call.
    h.Frames(1);
    EXPECT_EQ(h.heard, (Heard{"interstitial.ready", "interstitial.ready"}));
}

TEST(AdMediationSdk, AskingAgainFromAHandlerWaitsForTheNextFrame) {
    Harness h;
    h.Ready();
    h.sdk.SetLoadLatency(0.0);
    h.network = Reachability::None;
    int failures = 0;
    // Replaces the Harness's recorder, so these failures are counted here and do not enter the
    // list.
    h.sdk.onInterstitialLoadFailed = [&](const AdError&) {
        ++failures;
        // With no latency and no network this request can fail at once. It must wait for the next
        // Update, or the first frame would go round without end instead of counting one failure.
        h.sdk.LoadInterstitial();
    };
    h.sdk.LoadInterstitial();
    h.Frames(1);
    EXPECT_EQ(failures, 1);
    h.Frames(3);
    EXPECT_EQ(failures, 4);
}

TEST(AdMediationSdk, TrackedNetworkStateHidesLoadedAdsWhileOffline) {
    Harness h;
    h.Ready();
    h.Load(AdKind::Interstitial);
    h.RunFor(1.0);
    h.network = Reachability::None;
    // Without tracking, a loaded ad counts as ready even with the network gone.
    EXPECT_TRUE(h.sdk.IsInterstitialReady());
    h.sdk.SetNetworkStateTracking(true);
    EXPECT_FALSE(h.sdk.IsInterstitialReady());
    h.sdk.ShowInterstitial("Timed_Ad");
    h.Frames(1);
    // Looks at the last entry alone, as the list still holds the "ready" from the load.
    EXPECT_EQ(h.heard.back(), Err("interstitial.showFailed", AdErrorCode::NotReady));
    h.network = Reachability::LocalNetwork;
    EXPECT_TRUE(h.sdk.IsInterstitialReady());  // the ad was kept
}

TEST(AdMediationSdk, TheShownAdStandsStillInTheBackgroundButNotForTheGamesOwnPause) {
    Harness h;
    h.Ready();
    h.Load(AdKind::Rewarded);
    h.RunFor(1.0);
    h.sdk.ShowRewardedVideo("Daily_Reward");
    h.sdk.OnApplicationPause(true);  // the game, covered by the ad
    // The game's pause does not stop the ad, so this second counts and leaves 1 of the 2.
    h.RunFor(1.0);
    h.sdk.SetInBackground(true);
    // The clock keeps running through these ten seconds, so the time spent in the background has
    // to be left out of the countdown rather than made up on return.
    h.RunFor(10.0);
    ASSERT_TRUE(h.sdk.showing());
    EXPECT_DOUBLE_EQ(h.sdk.showing()->secondsLeft, 1.0);
    h.sdk.SetInBackground(false);
    h.RunFor(1.0);
    EXPECT_FALSE(h.sdk.showing());
    EXPECT_EQ(h.Count("rewarded.paid:Daily_Reward"), 1);
}

TEST(AdMediationSdk, AutomaticRewardedLoadingUnlessManual) {
    Harness automatic;
    automatic.sdk.Init("sandbox-app-key");
    // Initialisation takes half a second and the load it starts another half, so both entries are
    // in after two.
    automatic.RunFor(2.0);
    EXPECT_EQ(automatic.heard, (Heard{"init", "rewarded.ready"}));
    automatic.sdk.ShowRewardedVideo("SpinWheelRv");
    // Four seconds cover the two-second ad and the half-second load that follows it.
    automatic.RunFor(4.0);
    EXPECT_TRUE(automatic.sdk.IsRewardedVideoAvailable()) << "reloaded after the show";

    Harness manual;
    manual.sdk.SetManualLoadRewardedVideo(true);
    manual.sdk.Init("sandbox-app-key");
    manual.RunFor(2.0);
    EXPECT_EQ(manual.heard, (Heard{"init"}));
}

TEST(AdMediationSdk, BannerShowsWhenLoadedAndTakesClicksOnlyWhileVisible) {
    Harness h;
    h.Ready();
    EXPECT_FALSE(h.sdk.ClickBanner());
    h.sdk.LoadBanner(BannerPosition::Bottom, "BANNER");
    h.RunFor(1.0);
    ASSERT_TRUE(h.sdk.banner().loaded);
    // A loaded banner shows itself; DisplayBanner is needed only after a hide.
    EXPECT_TRUE(h.sdk.banner().visible);
    EXPECT_EQ(h.sdk.banner().placement, "BANNER");

    h.sdk.HideBanner();
    // Hiding keeps the banner loaded, which is why DisplayBanner can bring it back without a new
    // request. The refused click leaves no entry in the list below.
    EXPECT_FALSE(h.sdk.ClickBanner());
    h.sdk.DisplayBanner();
    EXPECT_TRUE(h.sdk.ClickBanner());
    h.Frames(1);
    EXPECT_EQ(h.heard, (Heard{"banner.loaded", "banner.clicked"}));

    // A failed reload leaves no banner behind.
    h.sdk.SetFill(AdKind::Banner, false);
    h.sdk.LoadBanner(BannerPosition::Top, "BANNER");
    h.RunFor(1.0);
    EXPECT_FALSE(h.sdk.banner().loaded);
    EXPECT_FALSE(h.sdk.banner().visible);
}

}  // namespace
}  // namespace engine::sdk
