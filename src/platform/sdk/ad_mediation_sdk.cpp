/*
 * Runs the load and show cycle for the banner, interstitial and rewarded video slots. A load goes
 * from StartLoad through the mailbox to AnswerLoad, which marks the slot ready; Show uses that
 * slot up and starts the single run shared by both full-screen kinds. Update moves the clock,
 * passes an ended run to Finish and then delivers due mail, so handlers do not run inside the call
 * that asked for them. Initialisation must have completed before a load or show can succeed.
 */
#include "platform/sdk/ad_mediation_sdk.h"

#include <cmath>

namespace engine::sdk {
namespace {

// Zero passes and means no wait; infinity needs the finite check, since it would satisfy the
// comparison alone.
bool ValidSeconds(double seconds) { return std::isfinite(seconds) && seconds >= 0.0; }

}  // namespace

AdMediationSdk::AdMediationSdk(ReachabilityGetter reachability) : reachability_(std::move(reachability)) {}

void AdMediationSdk::SetManualLoadRewardedVideo(bool manual) { manualRewarded_ = manual; }

bool AdMediationSdk::Init(std::string_view appKey) {
    if (appKey.empty() || initRequested_) return false;
    initRequested_ = true;
    // The due time is fixed here: asked at 0.0 with latency 0.5 it is 0.5, even if the latency is
    // changed meanwhile.
    mailbox_.Post(now_ + latency_, [this] {
        initialized_ = true;
        if (onInitializationCompleted) onInitializationCompleted();
        // Runs after the handler, so a handler that switches to manual loading still prevents this
        // load, and one that already asked for a video makes it a no-op.
        AutoLoadRewarded();
    });
    return true;
}

bool AdMediationSdk::InitAdQuality(std::string_view appKey) {
    if (appKey.empty()) return false;
    adQualityStarted_ = true;
    return true;
}

void AdMediationSdk::ValidateIntegration() { integrationValidated_ = true; }

void AdMediationSdk::SetNetworkStateTracking(bool track) { trackNetwork_ = track; }

// ---- Loads ----

AdMediationSdk::Slot& AdMediationSdk::slot(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return bannerSlot_;
        case AdKind::Interstitial: return interstitial_;
        default: return rewarded_;
    }
}

void AdMediationSdk::LoadBanner(BannerPosition position, std::string placement) {
    // A request made while one is on its way is dropped along with its position and placement; the
    // pending values stay those of the first.
    if (bannerSlot_.loading) return;
    pendingPosition_ = position;
    pendingPlacement_ = std::move(placement);
    // A new banner replaces the current one when it arrives, so drop the "already loaded"
    // shortcut the full-screen kinds take.
    bannerSlot_.ready = false;
    StartLoad(AdKind::Banner);
}

void AdMediationSdk::DisplayBanner() {
    // Clearing the flag matters even with no banner loaded: AnswerLoad reads it and shows the
    // banner on arrival.
    bannerHidden_ = false;
    banner_.visible = banner_.loaded;
}

void AdMediationSdk::HideBanner() {
    bannerHidden_ = true;
    banner_.visible = false;
}

void AdMediationSdk::LoadInterstitial() { StartLoad(AdKind::Interstitial); }

void AdMediationSdk::LoadRewardedVideo() { StartLoad(AdKind::Rewarded); }

void AdMediationSdk::StartLoad(AdKind kind) {
    Slot& s = slot(kind);
    if (s.loading) return;  // the outstanding request answers for both
    if (s.ready) {
        mailbox_.Post(now_, [this, kind] { NotifyLoaded(kind); });
        return;
    }
    if (!initialized_) {
        mailbox_.Post(now_, [this, kind] { NotifyLoadFailed(kind, AdErrorCode::NotInitialized); });
        return;
    }
    // Set only once a request really goes out, because AnswerLoad alone clears it; setting it
    // before the early returns would block the slot for good.
    s.loading = true;
    // Offline there is no round trip to wait for: the request fails at the next frame.
    const double due = online() ? now_ + latency_ : now_;
    mailbox_.Post(due, [this, kind] { AnswerLoad(kind); });
}

void AdMediationSdk::AnswerLoad(AdKind kind) {
    Slot& s = slot(kind);
    // Cleared before any notification, so a handler may ask for the next load straight away.
    s.loading = false;
    // Connectivity is read again at answer time, so a request sent online at 10.0 with latency 0.5
    // still fails if the device is offline when it is answered.
    if (!online()) return NotifyLoadFailed(kind, AdErrorCode::NoNetwork);
    if (!s.fills) return NotifyLoadFailed(kind, AdErrorCode::NoFill);
    s.ready = true;
    if (kind == AdKind::Banner) {
        banner_.loaded = true;
        banner_.position = pendingPosition_;
        banner_.placement = pendingPlacement_;
        banner_.visible = !bannerHidden_;
    }
    NotifyLoaded(kind);
}

void AdMediationSdk::NotifyLoaded(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            if (onBannerLoaded) onBannerLoaded();
            break;
        case AdKind::Interstitial:
            if (onInterstitialReady) onInterstitialReady();
            break;
        default:
            if (onRewardedVideoReady) onRewardedVideoReady();
            break;
    }
}

void AdMediationSdk::NotifyLoadFailed(AdKind kind, AdErrorCode code) {
    const AdError error = MakeAdError(code);
    switch (kind) {
        case AdKind::Banner:
            // A failed request also takes down the banner it was meant to replace, whereas a
            // failed full-screen load touches no slot state here.
            bannerSlot_.ready = false;
            banner_.loaded = false;
            banner_.visible = false;
            if (onBannerLoadFailed) onBannerLoadFailed(error);
            break;
        case AdKind::Interstitial:
            if (onInterstitialLoadFailed) onInterstitialLoadFailed(error);
            break;
        default:
            if (onRewardedVideoLoadFailed) onRewardedVideoLoadFailed(error);
            break;
    }
}

// Only the reading changes offline, not the slot: a ready ad reads as unavailable while tracked
// and becomes available again once the device is back online.
bool AdMediationSdk::Available(const Slot& s) const { return s.ready && (!trackNetwork_ || online()); }

bool AdMediationSdk::IsInterstitialReady() const { return Available(interstitial_); }

bool AdMediationSdk::IsRewardedVideoAvailable() const { return Available(rewarded_); }

// ---- Shows ----

void AdMediationSdk::ShowInterstitial(std::string placement) { Show(AdKind::Interstitial, std::move(placement)); }

void AdMediationSdk::ShowRewardedVideo(std::string placement) { Show(AdKind::Rewarded, std::move(placement)); }

void AdMediationSdk::Show(AdKind kind, std::string placement) {
    Slot& s = slot(kind);
    if (!initialized_) return NotifyShowFailed(kind, AdErrorCode::NotInitialized);
    if (run_.active()) return NotifyShowFailed(kind, AdErrorCode::AlreadyShowing);
    // The checks above come first and leave the slot alone, so an ad refused for them stays loaded
    // for a later show.
    if (!Available(s)) return NotifyShowFailed(kind, AdErrorCode::NotReady);
    s.ready = false;  // a show uses the loaded ad up, whatever happens on screen
    if (ending_ == AdEnding::DisplayFailure) {
        NotifyShowFailed(kind, AdErrorCode::DisplayFailed);
        // Needs the ready flag already cleared; otherwise StartLoad would announce the old ad
        // again instead of requesting a new one.
        if (kind == AdKind::Rewarded) AutoLoadRewarded();
        return;
    }
    shownKind_ = kind;
    // Copied before the next line moves the string away; Finish needs it for the reward after the
    // run has ended.
    shownPlacement_ = placement;
    run_.Start(kind, std::move(placement), duration_, ending_);
    mailbox_.Post(now_, [this, kind] {
        if (kind == AdKind::Interstitial) {
            if (onInterstitialOpened) onInterstitialOpened();
        } else if (onRewardedVideoOpened) {
            onRewardedVideoOpened();
        }
    });
}

void AdMediationSdk::NotifyShowFailed(AdKind kind, AdErrorCode code) {
    mailbox_.Post(now_, [this, kind, error = MakeAdError(code)] {
        if (kind == AdKind::Interstitial) {
            if (onInterstitialShowFailed) onInterstitialShowFailed(error);
        } else if (onRewardedVideoShowFailed) {
            onRewardedVideoShowFailed(error);
        }
    });
}

void AdMediationSdk::Finish(ShownAdRun::End end) {
    // Update calls this each foreground frame with whatever Advance returned, so None is the usual
    // case and must have no effect.
    if (end == ShownAdRun::End::None) return;
    if (shownKind_ == AdKind::Interstitial) {
        mailbox_.Post(now_, [this] {
            if (onInterstitialClosed) onInterstitialClosed();
        });
        return;
    }
    auto closed = [this] {
        if (onRewardedVideoClosed) onRewardedVideoClosed();
    };
    // The closure holds its own copy of the placement, because a new show may overwrite the shared
    // one before this is delivered. The counter rises at delivery, even without a handler.
    auto rewarded = [this, placement = shownPlacement_] {
        ++rewardsGranted_;
        if (onRewardedVideoRewarded) onRewardedVideoRewarded(placement);
    };
    // Both notices get the same due time, so the configured order is expressed purely by which one
    // is posted first.
    if (end == ShownAdRun::End::WatchedToEnd && rewardOrder_ == RewardOrder::BeforeClose) {
        mailbox_.Post(now_, rewarded);
        mailbox_.Post(now_, closed);
    } else if (end == ShownAdRun::End::WatchedToEnd) {
        mailbox_.Post(now_, closed);
        mailbox_.Post(now_, rewarded);
    } else {
        mailbox_.Post(now_, closed);
    }
    // Show has already used the slot up, so with automatic loading this sends a real request,
    // whether or not the video paid.
    AutoLoadRewarded();
}

void AdMediationSdk::AutoLoadRewarded() {
    if (!manualRewarded_ && initialized_) StartLoad(AdKind::Rewarded);
}

void AdMediationSdk::Close() { Finish(run_.Close()); }

bool AdMediationSdk::ClickAd() {
    if (!run_.active() || shownKind_ != AdKind::Interstitial) return false;
    mailbox_.Post(now_, [this] {
        if (onInterstitialClicked) onInterstitialClicked();
    });
    return true;
}

bool AdMediationSdk::ClickBanner() {
    if (!banner_.visible) return false;
    mailbox_.Post(now_, [this] {
        if (onBannerClicked) onBannerClicked();
    });
    return true;
}

void AdMediationSdk::OnApplicationPause(bool paused) { paused_ = paused; }

// ---- Frame ----

void AdMediationSdk::Update(double now) {
    // Time never runs backwards here, whatever the caller passes.
    double elapsed = 0.0;
    // A time that is not finite or not later counts as no time passing: after 5.0, a call with 4.9
    // keeps the clock at 5.0 and still delivers mail.
    if (std::isfinite(now) && now > now_) {
        elapsed = now - now_;
        now_ = now;
    }
    // Elapsed time is measured per call, so frames spent in the background are lost to the
    // countdown rather than charged on return. Advancing before delivery lets the closing notices
    // go out in this same Update.
    if (!inBackground_) Finish(run_.Advance(elapsed));
    mailbox_.Deliver(now_);
}

// ---- Settings ----

bool AdMediationSdk::SetFill(AdKind kind, bool fills) {
    // Without this guard the kind would fall into the default case of slot() and change the
    // rewarded video's fill.
    if (kind == AdKind::AppOpen) return false;
    slot(kind).fills = fills;
    return true;
}

bool AdMediationSdk::SetLoadLatency(double seconds) {
    if (!ValidSeconds(seconds)) return false;
    // Applies to requests made from now on; those already posted keep their due time.
    latency_ = seconds;
    return true;
}

bool AdMediationSdk::SetAdDuration(double seconds) {
    if (!ValidSeconds(seconds)) return false;
    duration_ = seconds;
    return true;
}

}  // namespace engine::sdk
