#include "ads/app_open_ad_manager.h"

#include <array>
#include <string>

#include "ads/ads_services.h"
#include "ads/logging.h"
#include "profile/constant.h"

namespace {

std::shared_ptr<AppOpenAdManager> instance;  // the run's one manager, made on first use

struct TierTexts {
    const char* failLog;
    const char* failEvent;
    const char* loadedLog;
    const char* showLog;
    const char* showEvent;
};

constexpr std::array<TierTexts, 3> kTiers = {{
    {"ZK >> AppOpen:High_Ecpm_Fail", "AppOpeb_High_Ecpm_Fail", "ZK >> AppOpen:H_ECPM_Loaded",
     "ZK >> AppOpen:H_ECPM_Show", "AppOpen_H_ECPM_Show"},
    {"ZK >> AppOpen:Medium_Ecpm_Fail", "AppOpeb_Medium_Ecpm_Fail", "ZK >> AppOpen:Medium_Ecpm_Loaded",
     "ZK >> AppOpen:M_ECPM_Show", "AppOpen_M_ECPM_Show"},
    {"ZK >> AppOpen:Low_Ecpm_Fail", "AppOpeb_Low_Ecpm_Fail", "ZK >> AppOpen:Low_Ecpm_Loaded",
     "ZK >> AppOpen:L_ECPM_Show", "AppOpen_L_ECPM_Show"},
}};

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    if (!instance) instance.reset(new AppOpenAdManager());
    return *instance;
}

void AppOpenAdManager::ResetForLaunch() { instance.reset(); }

void AppOpenAdManager::ShowAdIfComingFromSplash() {
    if (Constant::IsComingFromTheSplash) Instance().ShowAdIfAvailable();
}

void AppOpenAdManager::SetTier(Tier tier) {
    High_Ecpm = tier == Tier::High;
    Medium_Ecpm = tier == Tier::Medium;
    Low_Ecpm = tier == Tier::Low;
}

// ---------------------------------------------------------------- show

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!ad) {
        if (!Constant::isAppOpenAddLoaded) LoadAd_H();
        return;
    }
    // One full-screen ad at a time: none over another ad (ours or the mediation's), and the
    // held ad only once; it is dropped when it closes or fails.
    if (ad->shown()) return;
    if (auto* services = AdsServices::Current(); services && services->FullScreenAdShown()) return;
    const Tier tier = High_Ecpm ? Tier::High : Medium_Ecpm ? Tier::Medium : Tier::Low;
    BindHandlers(tier);
    const TierTexts& texts = kTiers[static_cast<size_t>(tier)];
    Logging::Log(texts.showLog);
    AdsServices::SendEvent(texts.showEvent);
    Constant::isAppOpenAddLoaded = false;
    ResumeFromAds = true;
    Constant::IsComingFromTheSplash = false;
    std::shared_ptr<engine::sdk::AppOpenAd> shown = ad;
    shown->Show();
}

void AppOpenAdManager::BindHandlers(Tier tier) {
    std::weak_ptr<AppOpenAdManager> weak = weak_from_this();
    std::weak_ptr<engine::sdk::AppOpenAd> self = ad;
    // A load that finished while this ad was up may hold the next ad by now: only the ad that
    // ended is dropped, or a loaded ad would be lost while the loaded flag still says there
    // is one, and no load would ever be asked for again.
    auto dropIfHeld = [self](AppOpenAdManager& manager) {
        if (manager.ad == self.lock()) manager.ad = nullptr;
    };
    ad->onDismissed = [weak, dropIfHeld] {
        auto manager = weak.lock();
        if (!manager) return;
        dropIfHeld(*manager);
        manager->LoadAd_H();
    };
    ad->onFailedToPresent = [weak, dropIfHeld, tier](const engine::sdk::AdError& error) {
        auto manager = weak.lock();
        if (!manager) return;
        Logging::Log("ZK >> AppOpen:Closed app open ad" + error.message);
        dropIfHeld(*manager);
        if (tier == Tier::Low) {
            manager->LoadAd_H();
        } else {
            manager->LoadAd_M();
        }
    };
    ad->onPresented = [] {};
    ad->onImpressionRecorded = [] {};
    ad->onPaid = [](const engine::sdk::AdValue& value) {
        // Paid values are for the developer log only.
        Logging::Log("ZK >> AppOpen:Received paid event. (currency: {0}, value: {1} " + value.currencyCode + " " +
                     std::to_string(value.valueMicros));
    };
}

// ---------------------------------------------------------------- loads

void AppOpenAdManager::LoadAd_H() {
    if (Constant::isAppOpenAddLoaded) return;
    Load(Tier::High);
}

void AppOpenAdManager::LoadAd_M() { Load(Tier::Medium); }

void AppOpenAdManager::LoadAd_L() { Load(Tier::Low); }

void AppOpenAdManager::Load(Tier tier) {
    auto* services = AdsServices::Current();
    if (!services) return;
    const engine::sdk::AppOpenUnits& units = services->appOpenUnits();
    const std::string& unit = tier == Tier::High ? units.high : tier == Tier::Medium ? units.medium : units.low;
    std::weak_ptr<AppOpenAdManager> weak = weak_from_this();
    services->appOpen().Load(
        unit, engine::sdk::ScreenOrientation::LandscapeLeft, engine::sdk::AdRequest{},
        [weak, tier](std::shared_ptr<engine::sdk::AppOpenAd> loaded, std::optional<engine::sdk::AdError> error) {
            if (auto manager = weak.lock()) manager->OnLoaded(tier, std::move(loaded), error);
        });
}

void AppOpenAdManager::OnLoaded(Tier tier, std::shared_ptr<engine::sdk::AppOpenAd> loaded,
                                const std::optional<engine::sdk::AdError>& error) {
    const TierTexts& texts = kTiers[static_cast<size_t>(tier)];
    if (error || !loaded) {
        // The flags name the tier the cascade falls to; after low it starts over at high.
        SetTier(tier == Tier::High ? Tier::Medium : tier == Tier::Medium ? Tier::Low : Tier::High);
        Logging::Log(texts.failLog);
        AdsServices::SendEvent(texts.failEvent);
        Logging::Log("ZK >> AppOpen:Failed to load the ad. (reason: {0}) " + (error ? error->message : std::string()));
        if (tier == Tier::High) LoadAd_M();
        if (tier == Tier::Medium) LoadAd_L();
        return;
    }
    Logging::Log(texts.loadedLog);
    Constant::isAppOpenAddLoaded = true;
    ad = std::move(loaded);
}
