// The sandbox ads over the screen, as a player meets them: a full-screen ad covers
// everything and only its close button does anything; the visible banner covers its strip and
// a press there clicks it. The window draws the same two views, so what is seen is what takes
// the presses, in the window and through the driver alike.
#pragma once

#include <optional>
#include <string>

#include "platform/render/ad_overlay_view.h"
#include "platform/ui/event_system.h"

class AdsServices;

namespace scenes {

// The full-screen ad on show now, if any.
std::optional<engine::render::AdOverlayView> ShownAd(AdsServices& ads);
// The banner shown now, if any.
std::optional<engine::render::BannerView> ShownBanner(AdsServices& ads);

class AdScreenCover : public engine::ScreenCover {
public:
    explicit AdScreenCover(AdsServices& ads) : ads_(ads) {}

    // The full-screen ad's kind anywhere while one shows, else "banner" over the banner.
    std::string CoverAt(engine::Vec2 canvasPoint) const override;
    void Press(engine::Vec2 canvasPoint) override;

private:
    AdsServices& ads_;  // a system of the same world
};

}  // namespace scenes
