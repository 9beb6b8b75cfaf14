/*
 * Maps an ad moment to its analytics name through a fixed table and passes that name on as a
 * design event. Logs is the way in for a moment: it asks NameOf for the name and gives a non-empty
 * result to LogEvent, which forwards it to Constant::LogDesignEvent. The offline interstitial
 * bypasses the table and goes to the developer log alone. The table follows the numbering of
 * Ads_Events, so the two must change together.
 */
#include "ads/ads_logs_helper.h"

#include <array>

#include "ads/logging.h"
#include "profile/constant.h"

namespace {

// The last index is 58, MediumBannerHide. More names than this count do not compile, but fewer do:
// the leftover places become empty views and their moments send nothing. A moment added in the
// middle of the enumeration needs its name at the same place in the table, or the names after it
// shift by one.
constexpr int kEventCount = 59;

// Indexed by the enumeration's value; empty entries send nothing.
constexpr std::array<std::string_view, kEventCount> kNames = {
    "IronSource_Initializing",              // Initializing
    "IronSource_Initialized",               // Initialized
    "IronSource_iAd_Request",               // LoadInterstitial
    "IronSource_rAd_Request",               // LoadRewardedAd
    "IronSource_iAd_Loaded",                // InterstitialAdLoaded
    "IronSource_rAd_Loaded",                // RewardedAdLoaded
    "IronSource_iAd_ShowCall",              // ShowInterstitialAd
    "IronSource_rAd_ShowCall",              // ShowRewardedAd
    "IronSource_iAd_WillDisplay",           // InterstitialAdWillDisplay
    "IronSource_rAd_WillDisplay",           // RewardedAdWillDisplay
    "IronSource_smalllBanner_WillDisplay",  // SmallBannerWillDisplay
    "IronSource_mediumBanner_WillDisplay",  // MediumBannerWillDisplay
    "IronSource_iAd_Displayed",             // InterstitialAdDisplayed
    "IronSource_rAd_Displayed",             // RewardedAdDisplayed
    "IronSource_iAd_NoInventory",           // InterstitialAdNoInventory
    "IronSource_rAd_NoInventory",           // RewardedAdNoInventory
    "IronSource_rAd_Started",               // RewardedAdStarted
    "IronSource_rAd_Reward",                // RewardedAdReward
    "IronSource_iAd_Clicked",               // InterstitialAdClicked
    "IronSource_rAd_Clicked",               // RewardedAdClicked
    "IronSource_iAd_Closed",                // InterstitialAdClosed
    "IronSource_rAd_Closed",                // RewardedAdClosed
    "",                                     // RewardedInterstitialAdClosed
    "IronSource_Adapters_Initialized",      // AdaptersInitialized
    "IronSource_NotInitialized",            // AdaptersNotInitialized
    "IronSource_SB_Request",                // LoadSmallBanner
    "IronSource_AB_Request",                // LoadSmallAdaptiveBanner
    "IronSource_MB_Request",                // LoadMediumBanner
    "IronSource_SB_ShowCall",               // ShowSmallBanner
    "IronSource_AB_ShowCall",               // ShowSmallAdaptiveBanner
    "IronSource_MB_ShowCall",               // ShowMediumBanner
    "IronSource_SB_Loaded",                 // SmallBannerLoaded
    "IronSource_AB_Loaded",                 // SmallAdaptiveBannerLoaded
    "IronSource_MB_Loaded",                 // MediumBannerLoaded
    "IronSource_SB_NoInventory",            // SmallBannerNoInventory
    "IronSource_AB_NoInventory",            // SmallAdaptiveBannerNoInventory
    "IronSource_MB_NoInventory",            // MediumBannerNoInventory
    "IronSource_SB_Displayed",              // SmallBannerDisplayed
    "IronSource_AB_Displayed",              // SmallAdaptiveBannerDisplayed
    "IronSource_MB_Displayed",              // MediumBannerDisplayed
    "",                                     // SmallBannerClicked
    "",                                     // SmallAdaptiveBannerClicked
    "",                                     // MediumBannerClicked
    "",                                     // SmallBannerClosed
    "",                                     // SmallAdaptiveBannerClosed
    "",                                     // MediumBannerClosed
    "",                                     // SmallBannerOflline
    "",                                     // InterstialOffline: a developer line only
    "",                                     // RewardOFline
    "IronSource_NotReadyNoInternet",        // AdapterNotReadyNoInternet
    "IronSource_OfflineInit",               // offlineInit
    "IronSource_iAd_RewardFailedToShow",    // InterstitialAdFailedToShow
    "IronSource_rAd_RewardFailedToShow",    // RewardedAdFailedToShow
    "IronSource_iad_NotLoaded",             // InterstitialNotLoaded
    "IronSource_iad_NotLoaded",             // RewardedAdNotLoaded: the same name, as shipped
    "IronSource_smallBanner_NotLoaded",     // SmallBannerNotLoaded
    "IronSource_mediumBanner_NotLoaded",    // MediumBannerNotLoaded
    "IronSource_SB_Hide",                   // SmallBannerHide
    "IronSource_MB_Hide",                   // MediumBannerHide
};

}  // namespace

// Looks the name up by position: index 17, RewardedAdReward, gives IronSource_rAd_Reward. The view
// points at a string literal, so it stays valid for the whole run.
std::string_view AdsLogsHelper::NameOf(Ads_Events log) {
    const auto index = static_cast<int32_t>(log);
    // Both ends are checked before the conversion to size_t, where -1 would become a huge index.
    // 58 passes; 59 returns an empty view.
    if (index < 0 || index >= kEventCount) return {};
    return kNames[static_cast<size_t>(index)];
}

void AdsLogsHelper::Logs(Ads_Events log) {
    // Handled before the lookup, because this moment has no name in the table and would otherwise
    // leave no trace.
    if (log == Ads_Events::InterstialOffline) {
        Logging::Log("ZK >> IronSource_iad_ShowCall_Offline");
        return;
    }
    const std::string_view name = NameOf(log);
    // The explicit copy is needed: a string_view does not convert to std::string by itself.
    if (!name.empty()) LogEvent(std::string(name));
}

void AdsLogsHelper::LogEvent(const std::string& log) { Constant::LogDesignEvent(log); }
