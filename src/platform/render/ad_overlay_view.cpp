/*
 * Turns the plain ad and banner state into the words, press area and rectangles the renderer uses,
 * in canvas units. It keeps nothing between calls: each answer comes from the view handed in and
 * the current canvas size.
 */
#include "platform/render/ad_overlay_view.h"

#include <cmath>

#include "platform/ui/canvas.h"

namespace engine::render {

Rect DefaultAdCloseButton() { return {CanvasWidth() - 96.0f, 24.0f, 72.0f, 72.0f}; }

std::string AdCountdownText(const AdOverlayView& ad) {
    const double left = std::isfinite(ad.secondsLeft) ? ad.secondsLeft : 0.0;
    // Rounds up, so 0.2 s left still reads 1 s and the finished wording waits for zero. A NaN or
    // infinite time has already become 0.
    const long s = left > 0.0 ? static_cast<long>(std::ceil(left)) : 0;
    if (ad.rewarded) return s > 0 ? "Reward in " + std::to_string(s) + " s" : "Reward earned";
    return s > 0 ? "Ad ends in " + std::to_string(s) + " s" : "Ad finished";
}

std::string AdTitle(const AdOverlayView& ad) {
    if (ad.rewarded || ad.kind == "rewarded") return "Rewarded video";
    if (ad.kind == "appopen") return "Welcome back";
    return "Advertisement";
}

bool AdCloseHit(const AdOverlayView& ad, Vec2 p) {
    const float slack = 12.0f;
    const Rect r = ad.closeButton;
    // With the default button, 72 drawn units become 96 to press, 12 more on each side.
    return Rect{r.x - slack, r.y - slack, r.width + 2 * slack, r.height + 2 * slack}.Contains(p);
}

Rect BannerRect(const BannerView& b) {
    const float w = 480.0f, h = 75.0f;  // the standard banner, as a phone of this size shows it
    return {(CanvasWidth() - w) * 0.5f, b.top ? 0.0f : CanvasHeight() - h, w, h};
}

}  // namespace engine::render
