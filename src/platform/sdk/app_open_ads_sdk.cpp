/*
 * Loads app-open ads by tier and shows them one at a time. Load posts its answer to the mailbox,
 * and the callback receives a shared ad that reaches the Core through a weak pointer; the ad's
 * Show starts the Core's run and posts the notifications. Update moves the clock, dismisses an
 * ended run and delivers due mail, so no callback arrives without it.
 */
#include "platform/sdk/app_open_ads_sdk.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/sdk/mailbox.h"
#include "platform/sdk/shown_ad_run.h"

namespace engine::sdk {
namespace {

bool ValidSeconds(double seconds) { return std::isfinite(seconds) && seconds >= 0.0; }

// The tier's numeric value indexes the three-element arrays in Core, so enumerators must stay
// within 0 to 2.
size_t Index(AppOpenTier tier) { return static_cast<size_t>(tier); }

}  // namespace

std::string_view AppOpenTierName(AppOpenTier tier) {
    switch (tier) {
        case AppOpenTier::High: return "high";
        case AppOpenTier::Medium: return "medium";
        case AppOpenTier::Low: return "low";
    }
    return "unknown";
}

// Everything the SDK owns, shared with the ads it hands out so an ad can tell whether the SDK
// that would show it still exists.
struct AppOpenAd::Core {
    AppOpenUnits units;
    ReachabilityGetter reachability;
    Mailbox mailbox;
    ShownAdRun run;
    // Owns the ad on screen, so it survives the game dropping its own pointer until the dismissal
    // is delivered.
    std::shared_ptr<AppOpenAd> current;
    // Weak entries, so an unshown ad lives only as long as somebody outside holds it.
    std::vector<std::weak_ptr<AppOpenAd>> loaded;

    double now = 0.0;
    double latency = 0.5;
    double duration = 2.0;
    AdEnding ending = AdEnding::WatchedToEnd;
    std::array<bool, 3> fills{true, true, true};
    std::array<AdValue, 3> paid{AdValue{"USD", 40000}, AdValue{"USD", 20000}, AdValue{"USD", 10000}};

    std::optional<AppOpenTier> TierOf(std::string_view unitId) const {
        // An empty identifier must not match a unit that was left unconfigured. If two units share
        // an identifier, the higher tier wins.
        if (unitId.empty()) return std::nullopt;
        if (unitId == units.high) return AppOpenTier::High;
        if (unitId == units.medium) return AppOpenTier::Medium;
        if (unitId == units.low) return AppOpenTier::Low;
        return std::nullopt;
    }

    void Fail(const std::shared_ptr<AppOpenAd>& ad, AdErrorCode code) {
        // The closure holds the ad strongly, keeping it and its handler alive until delivery.
        mailbox.Post(now, [ad, error = MakeAdError(code)] {
            if (ad->onFailedToPresent) ad->onFailedToPresent(error);
        });
    }

    void Dismiss() {
        // Requires a current ad, since the closure dereferences it unchecked; callers therefore
        // come here only when a run has just ended.
        mailbox.Post(now, [ad = std::move(current)] {
            if (ad->onDismissed) ad->onDismissed();
        });
        current.reset();
    }
};

// ---- Ad ----

void AppOpenAd::Show() {
    auto core = sdk_.lock();
    // With the SDK gone there is no mailbox to report through, so the call ends silently.
    if (!core) return;
    auto self = shared_from_this();
    if (shown_) return core->Fail(self, AdErrorCode::AlreadyShown);
    if (core->run.active()) return core->Fail(self, AdErrorCode::AlreadyShowing);
    // Set after the busy check, so an ad refused because another is showing can be tried again,
    // but before the display check, so a failed display uses the ad up.
    shown_ = true;
    if (core->ending == AdEnding::DisplayFailure) {
        return core->Fail(self, AdErrorCode::DisplayFailed);
    }
    core->current = self;
    core->run.Start(AdKind::AppOpen, std::string(AppOpenTierName(tier_)), core->duration, core->ending);
    // The paid value is copied now, so a later SetPaidValue does not alter this impression. All
    // three handlers run in one delivery, in this order.
    core->mailbox.Post(core->now, [self, value = core->paid[Index(tier_)]] {
        if (self->onPresented) self->onPresented();
        if (self->onImpressionRecorded) self->onImpressionRecorded();
        if (self->onPaid) self->onPaid(value);
    });
}

// ---- SDK ----

AppOpenAdsSdk::AppOpenAdsSdk(AppOpenUnits units, ReachabilityGetter reachability)
    : core_(std::make_shared<AppOpenAd::Core>()) {
    core_->units = std::move(units);
    core_->reachability = std::move(reachability);
}

AppOpenAdsSdk::~AppOpenAdsSdk() = default;

void AppOpenAdsSdk::Load(std::string_view adUnitId, ScreenOrientation orientation, const AdRequest&,
                         LoadCallback done) {
    auto& core = *core_;
    const auto tier = core.TierOf(adUnitId);
    // Captures the callback by copy because the posted closures outlive this call.
    auto fail = [done](AdErrorCode code) {
        if (done) done(nullptr, MakeAdError(code));
    };
    if (!tier) {
        core.mailbox.Post(core.now, [fail] { fail(AdErrorCode::UnknownAdUnit); });
        return;
    }
    const bool online = IsOnline(core.reachability);
    const double due = online ? core.now + core.latency : core.now;
    // The mailbox lives in the core, so the core is alive whenever this runs.
    std::weak_ptr<AppOpenAd::Core> weak = core_;
    // The closure is stored inside the core's own mailbox, so capturing a strong pointer would
    // make the core keep itself alive; the raw pointer does the work and the weak one is passed to
    // the ad.
    core.mailbox.Post(due, [c = core_.get(), weak, tier = *tier, orientation, done, fail] {
        if (!IsOnline(c->reachability)) return fail(AdErrorCode::NoNetwork);
        if (!c->fills[Index(tier)]) return fail(AdErrorCode::NoFill);
        std::shared_ptr<AppOpenAd> ad(new AppOpenAd(weak, tier, orientation));
        c->loaded.push_back(ad);
        // If the callback does not keep the pointer, the ad dies when this closure returns and its
        // weak entry expires.
        if (done) done(ad, std::nullopt);
    });
}

void AppOpenAdsSdk::Update(double now) {
    auto keep = core_;  // a handler may drop the SDK while its notifications are delivered
    auto& core = *keep;
    double elapsed = 0.0;
    if (std::isfinite(now) && now > core.now) {
        elapsed = now - core.now;
        core.now = now;
    }
    if (core.run.Advance(elapsed) != ShownAdRun::End::None) core.Dismiss();
    // Drops entries whose ad is gone or already shown, which keeps the list from growing with each
    // load.
    std::erase_if(core.loaded, [](const std::weak_ptr<AppOpenAd>& w) {
        auto ad = w.lock();
        return !ad || ad->shown();
    });
    core.mailbox.Deliver(core.now);
}

std::optional<ShownAd> AppOpenAdsSdk::showing() const { return core_->run.state(); }

void AppOpenAdsSdk::Close() {
    // Closing with nothing on screen must not reach Dismiss, which would post a closure around a
    // null ad.
    if (core_->run.Close() != ShownAdRun::End::None) core_->Dismiss();
}

// Tests each entry again because pruning happens only in Update, and an ad may have been shown or
// released since.
bool AppOpenAdsSdk::HasLoadedAd() const {
    return std::any_of(core_->loaded.begin(), core_->loaded.end(), [](const auto& w) {
        auto ad = w.lock();
        return ad && !ad->shown();
    });
}

void AppOpenAdsSdk::SetFill(AppOpenTier tier, bool fills) { core_->fills[Index(tier)] = fills; }

bool AppOpenAdsSdk::SetLoadLatency(double seconds) {
    if (!ValidSeconds(seconds)) return false;
    core_->latency = seconds;
    return true;
}

bool AppOpenAdsSdk::SetAdDuration(double seconds) {
    if (!ValidSeconds(seconds)) return false;
    core_->duration = seconds;
    return true;
}

// Stays in force for later shows until set again; a run already started keeps the ending it was
// given.
void AppOpenAdsSdk::SetNextEnding(AdEnding ending) { core_->ending = ending; }

void AppOpenAdsSdk::SetPaidValue(AppOpenTier tier, AdValue value) { core_->paid[Index(tier)] = std::move(value); }

}  // namespace engine::sdk
