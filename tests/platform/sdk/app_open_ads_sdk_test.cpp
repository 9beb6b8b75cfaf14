/*
 * Drives the app-open ads SDK with a clock stepped by hand, and checks which callbacks arrive, in
 * what order and on which frame. Harness owns the SDK, the network state it asks for and the
 * record of what was heard. A test loads an ad through it, hooks the ad's callbacks into that
 * record, shows the ad and then runs frames until the outcome is due. Answers are meant to come
 * from inside Update, so the harness counts those that come at another time, and the tests of load
 * latency and of a full show require that count to be zero.
 */
#include "platform/sdk/app_open_ads_sdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::sdk {
namespace {

// A power of two is exact in binary, so adding it up frame by frame brings no rounding error: 32
// frames make exactly 0.5 s.
constexpr double kDt = 1.0 / 64;

// The identifiers share the prefix "unit-", which the error message test searches for.
const AppOpenUnits kUnits{"unit-high-7f3a", "unit-medium-91bc", "unit-low-0d44"};

struct Harness {
    Reachability network = Reachability::LocalNetwork;
    // The lambda reads the network field when called, so a test can change it after construction.
    // It holds this harness's address, so the harness must not be moved.
    std::unique_ptr<AppOpenAdsSdk> sdk = std::make_unique<AppOpenAdsSdk>(kUnits, [this] { return network; });
    double now = 0.0;
    bool inUpdate = false;
    int heardOutsideUpdate = 0;
    std::vector<std::string> heard;

    struct Answer {
        // Kept apart from ad and error, so that "no answer yet" differs from an answer that
        // carries neither.
        bool came = false;
        std::shared_ptr<AppOpenAd> ad;
        std::optional<AdError> error;
    };

    std::shared_ptr<Answer> Load(const std::string& unit) {
        // Shared with the callback, so the record stays valid even if the test drops its own
        // pointer before the answer comes.
        auto answer = std::make_shared<Answer>();
        sdk->Load(unit, ScreenOrientation::LandscapeLeft, AdRequest{},
                  [this, answer](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                      if (!inUpdate) ++heardOutsideUpdate;
                      answer->came = true;
                      answer->ad = std::move(ad);
                      answer->error = std::move(error);
                  });
        return answer;
    }

    void Listen(AppOpenAd& ad) {
        // Copied into the handlers below with a plain pointer to the harness, which must therefore
        // outlive any callback from the ad.
        auto note = [this](std::string what) {
            if (!inUpdate) ++heardOutsideUpdate;
            heard.push_back(std::move(what));
        };
        ad.onDismissed = [note] { note("dismissed"); };
        ad.onFailedToPresent = [note](const AdError& e) { note("failed:" + std::to_string(static_cast<int>(e.code))); };
        ad.onPresented = [note] { note("presented"); };
        ad.onImpressionRecorded = [note] { note("impression"); };
        ad.onPaid = [note](const AdValue& v) { note("paid:" + v.currencyCode + ":" + std::to_string(v.valueMicros)); };
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            now += kDt;
            // Raised just around the call, so a callback fired straight from Load, Show or Close
            // counts as outside.
            inUpdate = true;
            sdk->Update(now);
            inUpdate = false;
        }
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.25 s gives 16 frames, 2.0
    // - kDt gives 127.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }

    // Moves the clock on by 64 frames, for other ads of the same SDK too. The result is null if
    // the load failed or has not answered by then, so callers check it first.
    std::shared_ptr<AppOpenAd> Loaded(const std::string& unit) {
        auto answer = Load(unit);
        RunFor(1.0);
        return answer->ad;
    }
};

using Heard = std::vector<std::string>;

TEST(AppOpenAdsSdk, EachUnitAnswersByItsOwnFill) {
    struct Case {
        bool high, medium, low;
    };
    for (const Case c :
         {Case{true, true, true}, Case{false, true, false}, Case{false, false, true}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.high << c.medium << c.low);
        Harness h;
        h.sdk->SetFill(AppOpenTier::High, c.high);
        h.sdk->SetFill(AppOpenTier::Medium, c.medium);
        h.sdk->SetFill(AppOpenTier::Low, c.low);
        auto high = h.Load(kUnits.high);
        auto medium = h.Load(kUnits.medium);
        auto low = h.Load(kUnits.low);
        h.RunFor(1.0);
        const std::pair<std::shared_ptr<Harness::Answer>, bool> results[] = {
            {high, c.high}, {medium, c.medium}, {low, c.low}};
        for (const auto& [answer, fills] : results) {
            ASSERT_TRUE(answer->came);
            // Exactly one of ad and error must be set.
            EXPECT_EQ(answer->ad != nullptr, fills);
            EXPECT_EQ(answer->error.has_value(), !fills);
            if (!fills) {
                EXPECT_EQ(answer->error->code, AdErrorCode::NoFill);
            }
        }
        if (c.medium) {
            EXPECT_EQ(medium->ad->tier(), AppOpenTier::Medium);
        }
        EXPECT_EQ(h.sdk->HasLoadedAd(), c.high || c.medium || c.low);
    }
}

TEST(AppOpenAdsSdk, LoadAnswersAfterTheLatencyFromUpdateOnly) {
    Harness h;
    ASSERT_TRUE(h.sdk->SetLoadLatency(0.5));
    // A negative latency is refused and the 0.5 set before stays in force, as the frame counts
    // below show.
    EXPECT_FALSE(h.sdk->SetLoadLatency(-2.0));
    auto first = h.Load(kUnits.high);
    auto second = h.Load(kUnits.high);  // a second request while one is out is answered too
    EXPECT_FALSE(first->came);
    // 31 frames reach 0.484375 s, just short of the latency; the 32nd lands on 0.5.
    h.Frames(31);
    EXPECT_FALSE(first->came);
    h.Frames(1);
    EXPECT_TRUE(first->came && first->ad);
    EXPECT_TRUE(second->came && second->ad);
    EXPECT_NE(first->ad, second->ad);
    EXPECT_EQ(first->ad->orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(h.heardOutsideUpdate, 0);
}

TEST(AppOpenAdsSdk, OfflineAndUnknownUnitsFailWithoutNamingTheUnit) {
    Harness h;
    h.network = Reachability::None;
    auto offline = h.Load(kUnits.low);
    auto unknown = h.Load("unit-secret-5e21");
    auto empty = h.Load("");
    // One frame is enough, as these failures do not wait for the load latency. The network is down
    // for all three requests, yet the unknown and empty units must report the unit as the cause.
    h.Frames(1);
    ASSERT_TRUE(offline->came && offline->error);
    EXPECT_EQ(offline->error->code, AdErrorCode::NoNetwork);
    for (const auto& answer : {unknown, empty}) {
        ASSERT_TRUE(answer->came && answer->error);
        EXPECT_EQ(answer->error->code, AdErrorCode::UnknownAdUnit);
    }
    // The game logs these messages: no identifier may end up in them.
    EXPECT_EQ(unknown->error->message.find("unit-"), std::string::npos);
    EXPECT_EQ(offline->error->message.find("unit-"), std::string::npos);
}

TEST(AppOpenAdsSdk, ShownAdPresentsPaysAndIsDismissedAfterItsDuration) {
    Harness h;
    h.sdk->SetAdDuration(2.0);
    h.sdk->SetPaidValue(AppOpenTier::Medium, {"EUR", 12345});
    auto ad = h.Loaded(kUnits.medium);
    ASSERT_TRUE(ad);
    h.Listen(*ad);
    ad->Show();
    // Show takes the ad out of the loaded ones and marks it as showing at once, but its callbacks
    // wait for the next Update.
    EXPECT_TRUE(h.heard.empty());
    EXPECT_FALSE(h.sdk->HasLoadedAd());
    auto shown = h.sdk->showing();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, AdKind::AppOpen);
    EXPECT_EQ(shown->placement, "medium");

    // 127 frames, up to 1/64 s before the end. The next one reaches the full 2 s and brings the
    // dismissal.
    h.RunFor(2.0 - kDt);
    EXPECT_EQ(h.heard, (Heard{"presented", "impression", "paid:EUR:12345"}));
    h.Frames(1);
    EXPECT_EQ(h.heard.back(), "dismissed");
    EXPECT_FALSE(h.sdk->showing());

    ad->Show();  // good for one show only
    h.Frames(1);
    EXPECT_EQ(h.heard.back(), "failed:" + std::to_string(static_cast<int>(AdErrorCode::AlreadyShown)));
    EXPECT_EQ(h.heardOutsideUpdate, 0);
}

TEST(AppOpenAdsSdk, EndingsAndTheCloseButton) {
    const std::string displayFailed = "failed:" + std::to_string(static_cast<int>(AdErrorCode::DisplayFailed));
    struct Case {
        const char* name;
        AdEnding ending;
        bool playerCloses;
        Heard expected;
        double dismissedBy;  // seconds after the show
    };
    // A display failure must bring the failure alone, with no impression or payment. After a close
    // by the player, the dismissal is due one frame later.
    const std::vector<Case> cases = {
        {"closed early", AdEnding::ClosedEarly, false, {"presented", "impression", "paid:USD:40000", "dismissed"}, 1.0},
        {"player closes",
         AdEnding::WatchedToEnd,
         true,
         {"presented", "impression", "paid:USD:40000", "dismissed"},
         0.25 + kDt},
        {"display failure", AdEnding::DisplayFailure, false, {displayFailed}, kDt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.sdk->SetNextEnding(c.ending);
        auto ad = h.Loaded(kUnits.high);
        ASSERT_TRUE(ad);
        h.Listen(*ad);
        ad->Show();
        if (c.playerCloses) {
            h.RunFor(0.25);
            h.sdk->Close();
        }
        // The player case has already used 0.25 s, so one frame is left of its 0.25 + kDt.
        h.RunFor(c.dismissedBy - (c.playerCloses ? 0.25 : 0.0));
        EXPECT_EQ(h.heard, c.expected);
        EXPECT_FALSE(h.sdk->showing());
    }
}

TEST(AppOpenAdsSdk, OnlyOneAdOnScreenAndAnAdOutlivingItsSdkIsHarmless) {
    Harness h;
    auto first = h.Loaded(kUnits.high);
    auto second = h.Loaded(kUnits.low);
    ASSERT_TRUE(first && second);
    h.Listen(*second);
    first->Show();
    // The first ad holds the screen from its Show call, before any Update has run, so this one is
    // refused. Only the second ad is listened to, so the list holds its failure and nothing from
    // the first.
    second->Show();
    h.Frames(1);
    EXPECT_EQ(h.heard, (Heard{"failed:" + std::to_string(static_cast<int>(AdErrorCode::AlreadyShowing))}));

    auto third = h.Loaded(kUnits.low);
    // The test still holds the ad, so it outlives the SDK. From here on Frames and Load must not
    // be called, as they use the pointer just reset.
    h.sdk.reset();
    third->Show();  // nowhere to show it: nothing happens
    EXPECT_FALSE(third->shown());
}

}  // namespace
}  // namespace engine::sdk
