/*
 * Answers which sandbox ad is on show and routes presses to it. ShownAd and ShownBanner read the
 * ad services afresh on each call, and both CoverAt and Press start from them, so the reported
 * cover and the press target follow the same rule.
 */
#include "scenes/ad_screen_cover.h"

#include "ads/ads_services.h"

namespace scenes {

// Mediation outranks the app-open ad when both show; Press closes in the same order.
std::optional<engine::render::AdOverlayView> ShownAd(AdsServices& ads) {
    auto shown = ads.mediation().showing();
    if (!shown) shown = ads.appOpen().showing();
    if (!shown) return std::nullopt;
    engine::render::AdOverlayView view;
    view.kind = std::string(engine::sdk::AdKindName(shown->kind));
    view.placement = shown->placement;
    view.secondsLeft = shown->secondsLeft;
    view.rewarded = shown->kind == engine::sdk::AdKind::Rewarded;
    return view;
}

std::optional<engine::render::BannerView> ShownBanner(AdsServices& ads) {
    const auto& b = ads.mediation().banner();
    if (!b.visible) return std::nullopt;
    return engine::render::BannerView{b.position == engine::sdk::BannerPosition::Top, b.placement};
}

std::string AdScreenCover::CoverAt(engine::Vec2 p) const {
    if (auto ad = ShownAd(ads_)) return ad->kind;
    if (auto banner = ShownBanner(ads_); banner && engine::render::BannerRect(*banner).Contains(p)) return "banner";
    return {};
}

void AdScreenCover::Press(engine::Vec2 p) {
    if (auto ad = ShownAd(ads_)) {
        if (!engine::render::AdCloseHit(*ad, p)) return;
        // Must test in ShownAd's order, or Close would go to an ad other than the one hit.
        if (ads_.mediation().showing())
            ads_.mediation().Close();
        else
            ads_.appOpen().Close();
        return;
    }
    if (auto banner = ShownBanner(ads_); banner && engine::render::BannerRect(*banner).Contains(p))
        ads_.mediation().ClickBanner();
}

}  // namespace scenes
