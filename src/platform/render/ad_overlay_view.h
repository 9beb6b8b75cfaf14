// A full-screen ad as the window shows it: a dark cover over the game, a pretend video, a
// countdown and a close button. The ad layer fills this from its state; the window draws it
// above every canvas and sends presses on the close button back to the ad layer, so the
// renderer knows nothing of the ad code.
#pragma once

#include <string>

#include "platform/ui/rect.h"

namespace engine::render {

// The close button's place on the reference canvas (top right corner).
Rect DefaultAdCloseButton();

struct AdOverlayView {
    std::string kind;  // "interstitial", "rewarded", "appopen"...
    std::string placement;
    double secondsLeft = 0.0;
    bool rewarded = false;  // pays only when watched to the end
    Rect closeButton = DefaultAdCloseButton();
};

// The line under the video: how long is left, and for a rewarded video what waiting earns.
std::string AdCountdownText(const AdOverlayView& ad);
// The headline for the kind of ad.
std::string AdTitle(const AdOverlayView& ad);
// A press on the close button (a little larger than drawn, as fingers are).
bool AdCloseHit(const AdOverlayView& ad, Vec2 canvasPoint);

// A visible banner: a strip at the top or bottom edge, over the game but under a full-screen ad.
struct BannerView {
    bool top = false;
    std::string placement;
};
// Where the banner sits on the reference canvas (centred on its edge).
Rect BannerRect(const BannerView& banner);

}  // namespace engine::render
