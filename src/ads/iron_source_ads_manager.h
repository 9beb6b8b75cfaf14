// The start-up object and the game's only door to the ad mediation SDK. Created with the
// start-up scene, it counts the launch, becomes the shared instance that survives every scene
// load, writes the first-run profile values and, 2.5 s later, starts the SDK and loads the
// next scene behind the loading screen. As the ad manager it keeps one banner, interstitial
// and rewarded video loading, shows them on request, pays rewarded videos through a callback
// and frames interstitials with the ad-loading overlay. Every step writes a "ZK >> " line and
// reports its Ads_Events moment.
//
// Callers check the shared instance first and skip the ad call when there is none:
//     if (auto ads = IronSourceAdsManager::Instance) ads->ShowInterstitial("Timed_Ad");
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/pause_exits.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/sdk/ad_error.h"
#include "platform/sdk/ad_mediation_sdk.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Runs once when a rewarded video pays out. A callback that touches scene objects should hold
// them by handle: it may run after the scene that asked has changed.
using RewardUserDelegate = std::function<void()>;

using AdPosition = engine::sdk::BannerPosition;

class IronSourceAdsManager : public engine::Component, public InterstitialPlacement {
    COMPONENT(IronSourceAdsManager)
public:
    static engine::Handle<IronSourceAdsManager> Instance;  // empty until the first one wakes

    // ---- start-up, set in the scene
    std::string SceneName;
    engine::Handle<engine::Image> loadingBar;
    engine::Handle<engine::Text> loadingText;
    std::shared_ptr<engine::AsyncOperation> operation;  // the last load the loading routine started
    int32_t PistolAmmo = 0;
    int32_t RiflelAmmo = 0;
    int32_t ShotgunAmmo = 0;
    int32_t SniperAmmo = 0;
    int32_t RPGAmmo = 0;

    // ---- ads
    std::string YOUR_APP_KEY;  // a setting of the build; never logged or shown
    bool isIronSourceInitiallized = false;
    bool isBannerLoaded = false;
    engine::Template noInternetPrompt;             // made anew for each offline rewarded request
    engine::Handle<engine::GameObject> adLoading;  // the overlay around interstitials
    std::string place;                             // placement of the pending interstitial
    static RewardUserDelegate NotifyReward;        // the last shown rewarded video's callback
    static uint64_t rewardsPaid;                   // rewarded callbacks run since launch
    static bool isiadLoadRequest;                  // an interstitial load is asked for and open
    static bool isradLoadRequest;                  // the same for the rewarded video

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool isPaused) override;

    void LoadNextScene();
    engine::Routine LoadSceneCoroutine(std::string sceneName);

    void Initialize();
    void ShowRewardedVideo(RewardUserDelegate _delegate, std::string placementName);
    void ShowInterstitial(std::string placementName) override;
    void ShowInterstitial2();
    void ShowBanner();
    void HideBannerEvent();
    bool IsInterstitialAdReady();
    bool IsRewardedAdReady();
    bool IsBannerReady();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadBanner(AdPosition position);
    void EnableLoading();
    void DisableLoading();
    void SendFirebaseEvent(std::string eventName);

    // ---- SDK notifications
    void SdkInitializationCompletedEvent();
    void BannerOnAdLoadedEvent();
    void BannerOnAdLoadFailedEvent(const engine::sdk::AdError& error);
    void BannerOnAdClickedEvent();
    void InterstitialOnAdReadyEvent();
    void InterstitialOnAdLoadFailed(const engine::sdk::AdError& error);
    void InterstitialOnAdOpenedEvent();
    void InterstitialOnAdClickedEvent();
    void InterstitialOnAdShowFailedEvent(const engine::sdk::AdError& error);
    void InterstitialOnAdClosedEvent();
    void RewardedVideoOnAdReadyEvent();
    void RewardedVideoOnAdLoadFailedEvent(const engine::sdk::AdError& error);
    void RewardedVideoOnAdOpenedEvent();
    void RewardedVideoOnAdShowFailedEvent(const engine::sdk::AdError& error);
    void RewardedVideoOnAdRewardedEvent(const std::string& placement);
    void RewardedVideoOnAdClosedEvent();

    // The run's ad state as at launch: no stored callback, no open requests.
    static void ResetForLaunch();

private:
    // The run's mediation SDK; null when the run has no ad services.
    static engine::sdk::AdMediationSdk* Sdk();
};
