// Full-screen app-open ads from the second ads SDK, shown when the player comes back to the
// game and once per launch on the first scene after start-up. It holds at most one loaded ad
// and loads through three price tiers: the high unit first, falling back to medium and low
// when a load fails. Load failures and shows go to analytics directly.
//
// A plain object, created on first use and kept for the run.
#pragma once

#include <memory>
#include <optional>

#include "platform/sdk/ad_error.h"
#include "platform/sdk/app_open_ads_sdk.h"

class AppOpenAdManager : public std::enable_shared_from_this<AppOpenAdManager> {
public:
    // The build's default ad units, one per tier; AdsSettings lets the environment replace
    // them, and the run's ad services hold the ones in use.
    static constexpr const char* AD_UNIT_ID = "monster-ring/app-open/high";
    static constexpr const char* AD_Unit_ID_M = "monster-ring/app-open/medium";
    static constexpr const char* AD_Unit_ID_L = "monster-ring/app-open/low";

    static AppOpenAdManager& Instance();
    // The next Instance() starts afresh, as at launch.
    static void ResetForLaunch();

    // The next return to the foreground ends one of the game's own full-screen ads and must
    // show no app-open ad.
    bool ResumeFromAds = false;
    std::shared_ptr<engine::sdk::AppOpenAd> ad;  // ready to show; none when null
    bool High_Ecpm = true;                       // exactly one tier flag is set: the tier the cascade last fell to
    bool Medium_Ecpm = false;
    bool Low_Ecpm = false;

    // Shows the held ad, or starts loading when none is held and none is loaded. Shows
    // nothing while any full-screen ad is on screen, and never the held ad a second time.
    void ShowAdIfAvailable();
    void LoadAd_H();
    void LoadAd_M();
    void LoadAd_L();

    // The in-level display's start: asks for an ad while this launch has shown none yet
    // (Constant::IsComingFromTheSplash), leaving the flag as it is.
    static void ShowAdIfComingFromSplash();

    AppOpenAdManager(const AppOpenAdManager&) = delete;
    AppOpenAdManager& operator=(const AppOpenAdManager&) = delete;

private:
    enum class Tier { High, Medium, Low };

    AppOpenAdManager() = default;
    void Load(Tier tier);
    void OnLoaded(Tier tier, std::shared_ptr<engine::sdk::AppOpenAd> loaded,
                  const std::optional<engine::sdk::AdError>& error);
    void BindHandlers(Tier tier);
    void SetTier(Tier tier);
};
