// Sandbox ad mediation: banners, interstitials and rewarded videos from a pretend network
// whose fill, latency and viewer behaviour are settings. Driven from outside: the caller
// passes unscaled seconds since launch to Update once per frame, and every notification is
// delivered from inside Update only (so do not destroy the SDK from one of its handlers).
// The application key is checked and dropped, never kept.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/ad_error.h"
#include "platform/sdk/ad_overlay.h"
#include "platform/sdk/mailbox.h"
#include "platform/sdk/reachability.h"
#include "platform/sdk/shown_ad_run.h"

namespace engine::sdk {

enum class BannerPosition { Top, Bottom };

// Whether a rewarded video's reward notification comes before or after its close.
enum class RewardOrder { BeforeClose, AfterClose };

// The one banner slot (standard banner size). A loaded banner is visible unless hidden.
struct BannerState {
    bool loaded = false;
    bool visible = false;
    BannerPosition position = BannerPosition::Bottom;
    std::string placement;
};

class AdMediationSdk {
public:
    explicit AdMediationSdk(ReachabilityGetter reachability);

    // --- Notifications (assign to subscribe; each runs from Update only) ---
    std::function<void()> onInitializationCompleted;
    std::function<void()> onBannerLoaded;
    std::function<void(const AdError&)> onBannerLoadFailed;
    std::function<void()> onBannerClicked;
    std::function<void()> onInterstitialReady;
    std::function<void(const AdError&)> onInterstitialLoadFailed;
    std::function<void()> onInterstitialOpened;
    std::function<void()> onInterstitialClicked;
    std::function<void(const AdError&)> onInterstitialShowFailed;
    std::function<void()> onInterstitialClosed;
    std::function<void()> onRewardedVideoReady;
    std::function<void(const AdError&)> onRewardedVideoLoadFailed;
    std::function<void()> onRewardedVideoOpened;
    std::function<void()> onRewardedVideoClosed;
    std::function<void(const AdError&)> onRewardedVideoShowFailed;
    std::function<void(const std::string& placement)> onRewardedVideoRewarded;

    // --- Operations the game uses ---
    // With manual loading the SDK loads rewarded videos only when asked; otherwise it loads
    // one after initialisation and after every rewarded show.
    void SetManualLoadRewardedVideo(bool manual);
    // Completes one load latency later with onInitializationCompleted. False, and nothing
    // happens, for an empty key or when initialisation was already asked for.
    bool Init(std::string_view appKey);
    // The ad-quality companion and the integration self-check have nothing to do in the
    // sandbox beyond noting that they were asked for. False for an empty key.
    bool InitAdQuality(std::string_view appKey);
    void ValidateIntegration();
    // While tracked, loaded interstitials and rewarded videos read as unavailable offline.
    void SetNetworkStateTracking(bool track);

    // Loads answer one load latency later by the kind's fill. Offline or before initialisation
    // they fail at the next frame; a request going out while one is on its way is answered by
    // it; asking while an interstitial or rewarded video is ready answers "ready" again. A new
    // banner replaces the current one when it arrives.
    void LoadBanner(BannerPosition position, std::string placement);
    void DisplayBanner();
    void HideBanner();

    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial(std::string placement);

    void LoadRewardedVideo();
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo(std::string placement);

    // The game's pause state, forwarded to the SDK. The game is paused while one of these
    // ads covers it, so this alone does not stop the ad.
    void OnApplicationPause(bool paused);
    // The device has sent everything, the ad on screen included, to the background: the ad's
    // countdown stands still until it comes back.
    void SetInBackground(bool inBackground) { inBackground_ = inBackground; }

    // --- Frame ---
    void Update(double now);

    // --- Overlay: what the window draws and the player presses ---
    std::optional<ShownAd> showing() const { return run_.state(); }
    void Close();        // close button: a rewarded video closed before its end pays nothing
    bool ClickAd();      // a tap on the shown interstitial; false when none is shown
    bool ClickBanner();  // a tap on the visible banner; false when none is visible
    const BannerState& banner() const { return banner_; }

    // --- Sandbox settings (driver and tests) ---
    // Banner, Interstitial or Rewarded; false for other kinds.
    bool SetFill(AdKind kind, bool fills);
    // Seconds from a request to its answer; also the initialisation time. False if negative.
    bool SetLoadLatency(double seconds);
    // Seconds of unscaled time a shown ad stays up. False if negative.
    bool SetAdDuration(double seconds);
    void SetNextEnding(AdEnding ending) { ending_ = ending; }
    void SetRewardOrder(RewardOrder order) { rewardOrder_ = order; }

    // --- What was asked for (driver and tests) ---
    bool initialized() const { return initialized_; }
    bool manualRewardedLoading() const { return manualRewarded_; }
    bool adQualityStarted() const { return adQualityStarted_; }
    bool integrationValidated() const { return integrationValidated_; }
    bool networkStateTracked() const { return trackNetwork_; }
    bool applicationPaused() const { return paused_; }
    // Reward notices sent so far: one per rewarded video watched to the end.
    uint64_t rewardsGranted() const { return rewardsGranted_; }

private:
    struct Slot {
        bool fills = true;
        bool loading = false;
        bool ready = false;
    };

    void StartLoad(AdKind kind);
    void AnswerLoad(AdKind kind);
    void NotifyLoaded(AdKind kind);
    void NotifyLoadFailed(AdKind kind, AdErrorCode code);
    bool Available(const Slot& slot) const;
    void Show(AdKind kind, std::string placement);
    void NotifyShowFailed(AdKind kind, AdErrorCode code);
    void Finish(ShownAdRun::End end);
    void AutoLoadRewarded();
    Slot& slot(AdKind kind);
    bool online() const { return IsOnline(reachability_); }

    ReachabilityGetter reachability_;
    Mailbox mailbox_;
    ShownAdRun run_;
    AdKind shownKind_ = AdKind::Interstitial;
    std::string shownPlacement_;

    double now_ = 0.0;
    double latency_ = 0.5;
    double duration_ = 2.0;
    AdEnding ending_ = AdEnding::WatchedToEnd;
    RewardOrder rewardOrder_ = RewardOrder::BeforeClose;

    Slot bannerSlot_;
    Slot interstitial_;
    Slot rewarded_;
    BannerState banner_;
    BannerPosition pendingPosition_ = BannerPosition::Bottom;
    std::string pendingPlacement_;
    bool bannerHidden_ = false;

    bool inBackground_ = false;
    bool initRequested_ = false;
    bool initialized_ = false;
    bool manualRewarded_ = false;
    bool adQualityStarted_ = false;
    bool integrationValidated_ = false;
    bool trackNetwork_ = false;
    bool paused_ = false;
    uint64_t rewardsGranted_ = 0;
};

}  // namespace engine::sdk
