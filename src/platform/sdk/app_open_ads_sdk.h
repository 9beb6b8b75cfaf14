// Sandbox app-open ads: three ad units (high, medium, low price floor), each with its own
// fill. A load answers through its completion callback with an ad object or an error; the ad
// object carries its own notifications and is shown once. Like the mediation sandbox it is
// driven by Update(now) and delivers everything from inside Update. The unit identifiers are
// configuration handed in by the caller; no error text or state read-out repeats them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/ad_error.h"
#include "platform/sdk/ad_overlay.h"
#include "platform/sdk/reachability.h"

namespace engine::sdk {

enum class AppOpenTier { High, Medium, Low };

// "high", "medium", "low": also what the overlay shows as the ad's placement.
std::string_view AppOpenTierName(AppOpenTier tier);

struct AppOpenUnits {
    std::string high;
    std::string medium;
    std::string low;
};

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

// The default request; the sandbox network needs nothing more from it.
struct AdRequest {};

// What a shown ad earned: a currency code and the amount in millionths of it.
struct AdValue {
    std::string currencyCode;
    int64_t valueMicros = 0;
};

class AppOpenAdsSdk;

class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    // --- Notifications (assign before Show; each runs from the SDK's Update only) ---
    std::function<void()> onDismissed;
    std::function<void(const AdError&)> onFailedToPresent;
    std::function<void()> onPresented;
    std::function<void()> onImpressionRecorded;
    std::function<void(const AdValue&)> onPaid;

    // Puts the ad on screen. An ad is good for one show; a second one fails to present.
    // Does nothing once the SDK that loaded it is gone.
    void Show();

    AppOpenTier tier() const { return tier_; }
    ScreenOrientation orientation() const { return orientation_; }
    bool shown() const { return shown_; }

private:
    friend class AppOpenAdsSdk;
    struct Core;
    AppOpenAd(std::weak_ptr<Core> sdk, AppOpenTier tier, ScreenOrientation orientation)
        : sdk_(std::move(sdk)), tier_(tier), orientation_(orientation) {}

    std::weak_ptr<Core> sdk_;
    AppOpenTier tier_;
    ScreenOrientation orientation_;
    bool shown_ = false;
};

class AppOpenAdsSdk {
public:
    // Exactly one of the two is set.
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

    AppOpenAdsSdk(AppOpenUnits units, ReachabilityGetter reachability);
    ~AppOpenAdsSdk();
    AppOpenAdsSdk(const AppOpenAdsSdk&) = delete;
    AppOpenAdsSdk& operator=(const AppOpenAdsSdk&) = delete;

    // Answers after the load latency (at the next frame when offline or for an unknown unit).
    // Each call is its own request: a second load while one is outstanding is answered too.
    void Load(std::string_view adUnitId, ScreenOrientation orientation, const AdRequest& request, LoadCallback done);

    void Update(double now);

    // --- Overlay ---
    std::optional<ShownAd> showing() const;
    void Close();  // the player's close button: dismisses the ad at once

    // Loaded ads that are still held by someone and not yet shown.
    bool HasLoadedAd() const;

    // --- Sandbox settings (driver and tests) ---
    void SetFill(AppOpenTier tier, bool fills);
    bool SetLoadLatency(double seconds);  // false if negative
    bool SetAdDuration(double seconds);   // false if negative
    void SetNextEnding(AdEnding ending);
    void SetPaidValue(AppOpenTier tier, AdValue value);

private:
    friend class AppOpenAd;
    std::shared_ptr<AppOpenAd::Core> core_;
};

}  // namespace engine::sdk
