// How the game's window opens, and the hooks through which the ad layer shows its
// full-screen ads in it (so the window knows nothing of the ad code).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/render/ad_overlay_view.h"

namespace app {

struct AdOverlayHooks {
    // The full-screen ad on screen now, if any.
    std::function<std::optional<engine::render::AdOverlayView>()> shown;
    // The banner shown now, if any. Presses on either go through the world's screen cover.
    std::function<std::optional<engine::render::BannerView>()> banner;
};

inline constexpr int kMinWindowWidth = 320;
inline constexpr int kMinWindowHeight = 180;

// "WxH" (such as "1600x720") as a width and height in pixels; nothing for any other text or a
// size below the window's minimum or above 7680x4320.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

struct WindowOptions {
    std::string title = "Monster Ring";
    int width = 1280;  // landscape, resizable; --size WxH
    int height = 720;
    bool vsync = true;
    int maxFramesPerSecond = 60;   // also where vsync is not to be had (0: no cap)
    float maxFrameSeconds = 0.1f;  // a longer real frame (a stall, a debugger) counts as this
    AdOverlayHooks ads;
};

}  // namespace app
