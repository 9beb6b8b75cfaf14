/*
 * Drives the mediation SDK from the start-up scene onwards. Start waits, then LoadNextScene
 * initialises the SDK and begins the scene change; when the SDK reports that it is up, its notices
 * are wired to this manager and the first ads are requested. Loads and shows do nothing before
 * that point. The static request flags keep a second full-screen load from being sent while one is
 * pending or its ad is still unused. ResumeFromAds, shared with AppOpenAdManager, tells
 * OnApplicationPause whether a return to the game is only an ad ending.
 */
#include "ads/iron_source_ads_manager.h"

#include <cstdint>

#include "ads/ads_logs_helper.h"
#include "ads/ads_services.h"
#include "ads/app_open_ad_manager.h"
#include "ads/logging.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/device/application.h"
#include "platform/device/reachability.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/constant.h"
#include "profile/loading_screen.h"
#include "profile/preference_manager.h"
#include "profile/prefs_manager.h"
#include "profile/profile_keys.h"

using engine::PlayerPrefs;

engine::Handle<IronSourceAdsManager> IronSourceAdsManager::Instance;
// Holds the payout of the video shown last. It is replaced at the next show, not cleared after
// paying.
RewardUserDelegate IronSourceAdsManager::NotifyReward;
uint64_t IronSourceAdsManager::rewardsPaid = 0;
// Each request flag rises with its load request and stays up through the ready notice. It falls
// when the load fails or when the ad is put up, which lets the next request through.
bool IronSourceAdsManager::isiadLoadRequest = false;
bool IronSourceAdsManager::isradLoadRequest = false;

namespace {

// "ZK >> " lines and their moments always go out together.
void Report(std::string_view line, Ads_Events moment) {
    Logging::Log(line);
    AdsLogsHelper::Logs(moment);
}

// The text becomes part of an event name, as in GP_AppOpenAdLoaded_True, so changing its spelling
// would split the analytics series.
const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

// AdsServices calls this when a new set of services is made. Statics outlive a run inside one
// process: a request flag left up would block the new run's first load, and an old callback could
// pay into a game that has gone. rewardsPaid is not reset here.
void IronSourceAdsManager::ResetForLaunch() {
    NotifyReward = nullptr;
    isiadLoadRequest = false;
    isradLoadRequest = false;
}

// Looked up on each call and not stored, so no pointer to a former world's services is kept. Null
// means that the scene runs without ad services, and callers must check for it.
engine::sdk::AdMediationSdk* IronSourceAdsManager::Sdk() {
    auto* services = AdsServices::Current();
    return services ? &services->mediation() : nullptr;
}

// ---------------------------------------------------------------- start-up

void IronSourceAdsManager::Awake() {
    engine::Time::SetTimeScale(1.0f);
    engine::Application::SetRunInBackground(false);
    // The counter stops at the largest value rather than wrapping to a negative count.
    const int32_t sessions = PreferenceManager::SessionCount();
    PreferenceManager::SetSessionCount(sessions < INT32_MAX ? sessions + 1 : sessions);
    // The first manager is the one kept across scene changes. Without DontDestroyOnLoad, loading
    // the next scene would take away the target of the SDK's handlers and the delayed calls.
    if (!Instance) {
        Instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (Instance.get() != this) {
        engine::Destroy(gameObject());  // the launch still counts, and the rest still runs
    }
    if (!engine::Reachability::IsReachable()) Constant::LogDesignEvent("User_Without_Internet");
}

void IronSourceAdsManager::Start() {
    // Seeds the starting values once per installation: 0 means not seeded yet, 1 means done. Later
    // launches keep what the player has stored, so changing the ammo fields in the scene affects
    // new installations only.
    if (PlayerPrefs::GetInt(keys::FirstTimeInstallation) == 0) {
        PlayerPrefs::SetInt(keys::FirstTimeInstallation, 1);
        PlayerPrefs::SetFloat(PrefsManager::BackImgProgress, Constant::FillAmount);
        PlayerPrefs::SetInt(PrefsManager::RewardProgress, Constant::RewardPercentageValue);
        PlayerPrefs::SetInt(PrefsManager::ExtraAmmoRifle, RiflelAmmo);
        PlayerPrefs::SetInt(PrefsManager::ExtraAmmoPistol, PistolAmmo);
        PlayerPrefs::SetInt(PrefsManager::ExtraAmmoShotgun, ShotgunAmmo);
        PlayerPrefs::SetInt(PrefsManager::ExtraAmmoSniper, SniperAmmo);
        PlayerPrefs::SetInt(PrefsManager::ExtraAmmoRPG, RPGAmmo);
    }
    Invoke(&IronSourceAdsManager::LoadNextScene, 2.5f);
}

void IronSourceAdsManager::LoadNextScene() {
    // Initialisation finishes through a notice, and the scene change does not wait for it. A
    // refused or slow SDK therefore does not hold the player on the loading screen.
    Initialize();
    StartCoroutine(LoadSceneCoroutine(SceneName));
    LoadRewardedAd();  // does nothing until the SDK is up; its initialised handler asks again
}

engine::Routine IronSourceAdsManager::LoadSceneCoroutine(std::string sceneName) {
    return LoadingRoutine(std::move(sceneName), loadingBar, loadingText, operation);
}

// ---------------------------------------------------------------- initialisation

void IronSourceAdsManager::Initialize() {
    Logging::Log("ZK >> IronSource_Initializing");
    auto* sdk = Sdk();
    if (!sdk) return;
    // With manual loading on, videos are requested by LoadRewardedAd. The mode and the completion
    // handler are both set before Init, so they are in place when it starts.
    sdk->SetManualLoadRewardedVideo(true);
    engine::Handle<IronSourceAdsManager> self(this);
    sdk->onInitializationCompleted = [self] {
        if (self) self->SdkInitializationCompletedEvent();
    };
    // After a refused first start isIronSourceInitiallized stays false, and the loads and shows
    // return early. If the SDK had already started, the flag and the handlers from that start
    // remain.
    if (!sdk->Init(YOUR_APP_KEY)) {
        Logging::Log("ZK >> IronSource: initialisation refused (no application key, or already started)");
        return;
    }
    sdk->InitAdQuality(YOUR_APP_KEY);
    sdk->ValidateIntegration();
}

void IronSourceAdsManager::SdkInitializationCompletedEvent() {
    auto* sdk = Sdk();
    if (!sdk) return;
    // Must be set before the loads at the end of this method, since each of them returns while it
    // is false.
    isIronSourceInitiallized = true;
    sdk->SetNetworkStateTracking(true);
    Report("ZK >> IronSource_Initialized", Ads_Events::Initialized);

    // The SDK outlives no handler's target: each reaches the manager through a handle.
    engine::Handle<IronSourceAdsManager> self(this);
    // Turns a member function into a callback that does nothing once the manager is gone. The
    // inner lambda copies the handle and the member pointer, because the SDK keeps it long after
    // this method has returned.
    auto on = [self](void (IronSourceAdsManager::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    auto onError = [self](void (IronSourceAdsManager::*handler)(const engine::sdk::AdError&)) {
        return [self, handler](const engine::sdk::AdError& error) {
            if (self) (self.get()->*handler)(error);
        };
    };
    sdk->onBannerLoaded = on(&IronSourceAdsManager::BannerOnAdLoadedEvent);
    sdk->onBannerLoadFailed = onError(&IronSourceAdsManager::BannerOnAdLoadFailedEvent);
    sdk->onBannerClicked = on(&IronSourceAdsManager::BannerOnAdClickedEvent);
    sdk->onInterstitialReady = on(&IronSourceAdsManager::InterstitialOnAdReadyEvent);
    sdk->onInterstitialLoadFailed = onError(&IronSourceAdsManager::InterstitialOnAdLoadFailed);
    sdk->onInterstitialOpened = on(&IronSourceAdsManager::InterstitialOnAdOpenedEvent);
    sdk->onInterstitialClicked = on(&IronSourceAdsManager::InterstitialOnAdClickedEvent);
    sdk->onInterstitialShowFailed = onError(&IronSourceAdsManager::InterstitialOnAdShowFailedEvent);
    sdk->onInterstitialClosed = on(&IronSourceAdsManager::InterstitialOnAdClosedEvent);
    sdk->onRewardedVideoReady = on(&IronSourceAdsManager::RewardedVideoOnAdReadyEvent);
    sdk->onRewardedVideoLoadFailed = onError(&IronSourceAdsManager::RewardedVideoOnAdLoadFailedEvent);
    sdk->onRewardedVideoOpened = on(&IronSourceAdsManager::RewardedVideoOnAdOpenedEvent);
    sdk->onRewardedVideoClosed = on(&IronSourceAdsManager::RewardedVideoOnAdClosedEvent);
    sdk->onRewardedVideoShowFailed = onError(&IronSourceAdsManager::RewardedVideoOnAdShowFailedEvent);
    sdk->onRewardedVideoRewarded = [self](const std::string& placement) {
        if (self) self->RewardedVideoOnAdRewardedEvent(placement);
    };

    // The first requests go out only after the handlers above are attached, so no result can
    // arrive unheard.
    LoadBanner(AdPosition::Bottom);
    LoadInterstitial();
    LoadRewardedAd();
}

// ---------------------------------------------------------------- loads

void IronSourceAdsManager::LoadBanner(AdPosition position) {
    auto* sdk = Sdk();
    // A loaded banner blocks further requests. A failed load clears isBannerLoaded, so another may
    // be asked for.
    if (!sdk || !isIronSourceInitiallized || isBannerLoaded) return;
    Report("ZK >> IronSource:Banner:LoadRequest", Ads_Events::LoadSmallBanner);
    sdk->LoadBanner(position, "BANNER");
}

void IronSourceAdsManager::LoadInterstitial() {
    auto* sdk = Sdk();
    // Refuses while a request is pending or an ad is ready. A failed load is not repeated at once:
    // the next show attempt that finds nothing ready asks again.
    if (!sdk || isiadLoadRequest || !isIronSourceInitiallized || sdk->IsInterstitialReady()) return;
    Report("ZK >> IronSource:iad:LoadRequest", Ads_Events::LoadInterstitial);
    sdk->LoadInterstitial();
    // Raised after the call, which works because the SDK's notices arrive at the start of a frame.
    // If a failure notice ran inside the call, this line would overwrite its reset and block later
    // loads.
    isiadLoadRequest = true;
}

void IronSourceAdsManager::LoadRewardedAd() {
    auto* sdk = Sdk();
    if (!sdk || isradLoadRequest || !isIronSourceInitiallized || sdk->IsRewardedVideoAvailable()) return;
    Report("ZK >> IronSource:rad:LoadRequest", Ads_Events::LoadRewardedAd);
    sdk->LoadRewardedVideo();
    isradLoadRequest = true;
}

// ---------------------------------------------------------------- shows

void IronSourceAdsManager::ShowRewardedVideo(RewardUserDelegate _delegate, std::string placementName) {
    // Checked before the SDK, so an offline player gets the prompt even when initialisation never
    // finished. The delegate is dropped and nothing is paid.
    if (!engine::Reachability::IsReachable()) {
        engine::Instantiate(noInternetPrompt);
        return;
    }
    auto* sdk = Sdk();
    if (!sdk || !isIronSourceInitiallized) return;
    // Reported before the readiness checks, so this event counts requests to show, not videos
    // shown. RewardedAdWillDisplay marks those that go ahead.
    Report("ZK >> IronSource:rad:Showcall", Ads_Events::ShowRewardedAd);
    // A request that comes due under an app-open ad (the slider's delayed video, say) waits for
    // no one: the player never sees two full-screen ads at once.
    if (auto* services = AdsServices::Current(); services && services->appOpen().showing()) {
        Logging::Log("ZK >> IronSource:rad:Skipped, an app-open ad is on screen");
        return;
    }
    if (sdk->IsRewardedVideoAvailable()) {
        // Counted where it is paid, whichever notice runs it.
        NotifyReward = [pay = std::move(_delegate)] {
            ++rewardsPaid;
            if (pay) pay();
        };
        Report("ZK >> IronSource:rad:WillDisplay", Ads_Events::RewardedAdWillDisplay);
        // The ad covers the game, which is then paused and resumed. Raising this first makes that
        // resume pass without an app-open ad following the video.
        AppOpenAdManager::Instance().ResumeFromAds = true;
        // The ready video is now used up. Were the flag left up, the request made when this video
        // closes would be refused.
        isradLoadRequest = false;
        sdk->ShowRewardedVideo(std::move(placementName));
    } else {
        Report("ZK >> IronSource:rad:NotLoaded", Ads_Events::RewardedAdNotLoaded);
        // This fetches a video for a later attempt; the present request is not shown when the load
        // completes.
        LoadRewardedAd();
    }
}

void IronSourceAdsManager::ShowInterstitial(std::string placementName) {
    // The loading cover goes up a second ahead of the ad, and only if one is ready. The placement
    // is kept in a member because the delayed call takes no arguments. Two calls therefore share
    // it: with "a" at 0.0 s and "b" at 0.4 s, the show due at 1.0 s already uses "b".
    if (IsInterstitialAdReady()) EnableLoading();
    place = std::move(placementName);
    Invoke(&IronSourceAdsManager::ShowInterstitial2, 1.0f);
}

void IronSourceAdsManager::ShowInterstitial2() {
    auto* sdk = Sdk();
    if (!sdk || !isIronSourceInitiallized) return;
    Report("ZK >> IronSource:iad:Showcall", Ads_Events::ShowInterstitialAd);
    // Readiness is asked again, since a second has passed since ShowInterstitial. The cover must
    // come down on this path, because no closed notice will follow to remove it.
    if (!sdk->IsInterstitialReady()) {
        Report("ZK >> IronSource:iad:NotLoaded", Ads_Events::InterstitialNotLoaded);
        DisableLoading();
        LoadInterstitial();
        return;
    }
    // One full-screen ad at a time: an interstitial that comes due while another ad (an
    // app-open ad, a video) is on screen is let go.
    if (auto* services = AdsServices::Current(); services && services->FullScreenAdShown()) {
        Logging::Log("ZK >> IronSource:iad:Skipped, another ad is on screen");
        DisableLoading();
        return;
    }
    Report("ZK >> IronSource:iad:WillDisplay", Ads_Events::InterstitialAdWillDisplay);
    AppOpenAdManager::Instance().ResumeFromAds = true;
    sdk->ShowInterstitial(place);
    // Lowered at the show so that InterstitialOnAdClosedEvent can request the next ad.
    isiadLoadRequest = false;
}

void IronSourceAdsManager::ShowBanner() {
    auto* sdk = Sdk();
    if (!sdk || !isIronSourceInitiallized) return;
    // The banner is hidden first in either case. With none loaded, the call then only reports the
    // miss and leaves it hidden.
    sdk->HideBanner();
    Report("ZK >> IronSource:Banner:Showcall", Ads_Events::ShowSmallBanner);
    if (isBannerLoaded) {
        Report("ZK >> IronSource:Banner:WillDisplay", Ads_Events::SmallBannerWillDisplay);
        sdk->DisplayBanner();
    } else {
        Report("ZK >> IronSource:Banner:NotLoaded", Ads_Events::SmallBannerNotLoaded);
    }
}

void IronSourceAdsManager::HideBannerEvent() {
    auto* sdk = Sdk();
    if (!sdk || !isIronSourceInitiallized) return;
    Report("ZK >> IronSource:smallBanner:Hide", Ads_Events::SmallBannerHide);
    sdk->HideBanner();
}

bool IronSourceAdsManager::IsInterstitialAdReady() {
    auto* sdk = Sdk();
    return sdk && sdk->IsInterstitialReady();
}

bool IronSourceAdsManager::IsRewardedAdReady() {
    auto* sdk = Sdk();
    return sdk && sdk->IsRewardedVideoAvailable();
}

// Answers from the last load notice and does not ask the SDK, unlike the two checks above.
bool IronSourceAdsManager::IsBannerReady() { return isBannerLoaded; }

void IronSourceAdsManager::EnableLoading() {
    if (adLoading) adLoading->SetActive(true);
}

void IronSourceAdsManager::DisableLoading() {
    if (adLoading) adLoading->SetActive(false);
}

// Goes straight to the analytics SDK, without the design-event road that Report's moments take.
// Nothing is sent when there are no services.
void IronSourceAdsManager::SendFirebaseEvent(std::string eventName) { AdsServices::SendEvent(eventName); }

// ---------------------------------------------------------------- notifications

void IronSourceAdsManager::BannerOnAdLoadedEvent() {
    Report("ZK >> IronSource:Banner:Loaded", Ads_Events::SmallBannerLoaded);
    isBannerLoaded = true;
}

void IronSourceAdsManager::BannerOnAdLoadFailedEvent(const engine::sdk::AdError&) {
    Report("ZK >> IronSource:Banner:NoInventory", Ads_Events::SmallBannerNoInventory);
    isBannerLoaded = false;
}

void IronSourceAdsManager::BannerOnAdClickedEvent() {
    Report("ZK >> IronSource:Banner:Clicked", Ads_Events::SmallBannerClicked);
}

void IronSourceAdsManager::InterstitialOnAdReadyEvent() {
    Report("ZK >> IronSource:iad:Loaded", Ads_Events::InterstitialAdLoaded);
}

void IronSourceAdsManager::InterstitialOnAdLoadFailed(const engine::sdk::AdError&) {
    Report("ZK >> IronSource:iad:NoInventory", Ads_Events::InterstitialAdNoInventory);
    isiadLoadRequest = false;
}

void IronSourceAdsManager::InterstitialOnAdOpenedEvent() {
    Report("ZK >> IronSource:iad:Displayed", Ads_Events::InterstitialAdDisplayed);
}

void IronSourceAdsManager::InterstitialOnAdClickedEvent() {
    Report("ZK >> IronSource:iad:Clicked", Ads_Events::InterstitialAdClicked);
}

void IronSourceAdsManager::InterstitialOnAdShowFailedEvent(const engine::sdk::AdError&) {
    Report("ZK >> IronSource:iad:FailedToShow", Ads_Events::InterstitialAdFailedToShow);
    // The cover stays for one more second, then comes down. This also runs for an ad that was
    // never seen, or the cover would remain over the game.
    Invoke(&IronSourceAdsManager::DisableLoading, 1.0f);
}

void IronSourceAdsManager::InterstitialOnAdClosedEvent() {
    Report("ZK >> IronSource:iad:Closed", Ads_Events::InterstitialAdClosed);
    // Passes the request guard because ShowInterstitial2 has already lowered the flag.
    LoadInterstitial();
    Invoke(&IronSourceAdsManager::DisableLoading, 1.0f);
}

void IronSourceAdsManager::RewardedVideoOnAdReadyEvent() {
    Report("ZK >> IronSource:rad:Loaded", Ads_Events::RewardedAdLoaded);
}

void IronSourceAdsManager::RewardedVideoOnAdLoadFailedEvent(const engine::sdk::AdError&) {
    Report("ZK >> IronSource:rad:NoInventory", Ads_Events::RewardedAdNoInventory);
    isradLoadRequest = false;
}

void IronSourceAdsManager::RewardedVideoOnAdOpenedEvent() {
    Report("ZK >> IronSource:rad:Displayed", Ads_Events::RewardedAdDisplayed);
}

void IronSourceAdsManager::RewardedVideoOnAdShowFailedEvent(const engine::sdk::AdError&) {
    Report("ZK >> IronSource:rad:FailedToShow", Ads_Events::RewardedAdFailedToShow);
}

void IronSourceAdsManager::RewardedVideoOnAdRewardedEvent(const std::string&) {
    // The placement is ignored: what is paid depends only on the callback stored by the last show.
    // After ResetForLaunch there is none, and the notice is only reported.
    Report("ZK >> IronSource:rad:GiveRewardToUser", Ads_Events::RewardedAdReward);
    // A copy: the reward may ask for the next video, which replaces the stored callback.
    if (RewardUserDelegate reward = NotifyReward) reward();
}

void IronSourceAdsManager::RewardedVideoOnAdClosedEvent() {
    Report("ZK >> IronSource:rad:Closed", Ads_Events::RewardedAdClosed);
    // NotifyReward is left alone here, so a reward notice that comes after the close still pays,
    // as long as no other video has been shown in between.
    LoadRewardedAd();
}

// ---------------------------------------------------------------- background and foreground

void IronSourceAdsManager::OnApplicationPause(bool isPaused) {
    if (auto* sdk = Sdk()) sdk->OnApplicationPause(isPaused);
    // Read before anything below can change it: ShowAdIfAvailable clears the loaded flag when it
    // shows an ad. The GR event thus tells whether an ad was held at the moment of return.
    const std::string flag = Flag(Constant::isAppOpenAddLoaded);
    if (isPaused) {
        SendFirebaseEvent("GP_AppOpenAdLoaded_" + flag);
        Logging::Log("ZK >> GP_AppOpenAdLoaded_" + flag);
        return;
    }
    SendFirebaseEvent("GR_AppOpenAdLoaded_" + flag);
    Logging::Log("ZK >> GR_AppOpenAdLoaded_" + flag);
    AppOpenAdManager& appOpen = AppOpenAdManager::Instance();
    // The flag covers one return only. Both networks raise it before showing, so closing an
    // interstitial leads back to the game, while the next real return may show an app-open ad.
    if (appOpen.ResumeFromAds) {
        appOpen.ResumeFromAds = false;  // this return was one of our own full-screen ads ending
    } else {
        appOpen.ShowAdIfAvailable();
    }
}

// The strings are the names by which members are reached from outside, so renaming a member must
// not change its string. The request flags belong to the class, not to an object, and are
// registered through Static.
REFLECT(IronSourceAdsManager) {
    r.Field("SceneName", &IronSourceAdsManager::SceneName);
    r.Field("loadingBar", &IronSourceAdsManager::loadingBar);
    r.Field("loadingText", &IronSourceAdsManager::loadingText);
    r.Field("PistolAmmo", &IronSourceAdsManager::PistolAmmo);
    r.Field("RiflelAmmo", &IronSourceAdsManager::RiflelAmmo);
    r.Field("ShotgunAmmo", &IronSourceAdsManager::ShotgunAmmo);
    r.Field("SniperAmmo", &IronSourceAdsManager::SniperAmmo);
    r.Field("RPGAmmo", &IronSourceAdsManager::RPGAmmo);
    // YOUR_APP_KEY is left out on purpose: the driver must not be able to read it.
    r.Field("isIronSourceInitiallized", &IronSourceAdsManager::isIronSourceInitiallized);
    r.Field("isBannerLoaded", &IronSourceAdsManager::isBannerLoaded);
    r.Field("noInternetPrompt", &IronSourceAdsManager::noInternetPrompt);
    r.Field("adLoading", &IronSourceAdsManager::adLoading);
    r.Field("place", &IronSourceAdsManager::place);
    r.Static("isiadLoadRequest", &IronSourceAdsManager::isiadLoadRequest);
    r.Static("isradLoadRequest", &IronSourceAdsManager::isradLoadRequest);
    r.Op("LoadNextScene", &IronSourceAdsManager::LoadNextScene);
    r.Op("Initialize", &IronSourceAdsManager::Initialize);
    r.Op("ShowInterstitial", &IronSourceAdsManager::ShowInterstitial);
    r.Op("ShowBanner", &IronSourceAdsManager::ShowBanner);
    r.Op("HideBannerEvent", &IronSourceAdsManager::HideBannerEvent);
    r.Op("IsInterstitialAdReady", &IronSourceAdsManager::IsInterstitialAdReady);
    r.Op("IsRewardedAdReady", &IronSourceAdsManager::IsRewardedAdReady);
    r.Op("IsBannerReady", &IronSourceAdsManager::IsBannerReady);
    r.Op("LoadInterstitial", &IronSourceAdsManager::LoadInterstitial);
    r.Op("LoadRewardedAd", &IronSourceAdsManager::LoadRewardedAd);
    r.Op("EnableLoading", &IronSourceAdsManager::EnableLoading);
    r.Op("DisableLoading", &IronSourceAdsManager::DisableLoading);
    r.Op("SendFirebaseEvent", &IronSourceAdsManager::SendFirebaseEvent);
}
