/*
 * Writes a frame to a PNG, from the open window if there is one and otherwise from a lazily made
 * off-screen renderer. That renderer, its failure text and the headless frame size are shared by
 * all captures and kept between them without any locking. It also holds the parser for window
 * sizes given as text.
 */
#include "app/window/screenshot.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>

#include "app/window/game_window.h"
#include "platform/core/screen.h"
#include "platform/render/offscreen_renderer.h"

namespace app {
namespace {

// Made on first use and freed only by ReleaseOffscreenRenderer: tearing GL down from a static
// destructor after main returns can run into a graphics driver that is already gone.
engine::render::OffscreenRenderer* g_offscreen = nullptr;
std::string g_offscreenError;  // why it could not be made; not tried again
int g_frameWidth = 1280, g_frameHeight = 720;

}  // namespace

ScreenshotResult CaptureScreenshot(const engine::World& world, const std::filesystem::path& path,
                                   const AdOverlayHooks* ads) {
    ScreenshotResult r;
    if (path.empty()) {
        r.error = "no file name given";
        return r;
    }
    // An open window takes precedence; `ads` and the off-screen size are not used then.
    if (GameWindow* w = GameWindow::Current()) {
        r.ok = w->Screenshot(world, path, &r.error);
        return r;
    }
    // The error text doubles as the mark of a failed attempt, so creation runs only while both are
    // empty.
    if (!g_offscreen && g_offscreenError.empty()) {
        g_offscreen = engine::render::OffscreenRenderer::Create(&g_offscreenError).release();
        // Guarantees a non-empty text after a failure; otherwise the next capture would try again.
        if (!g_offscreen && g_offscreenError.empty()) g_offscreenError = "no GL context could be made";
    }
    if (!g_offscreen) {
        r.error = "no screenshot: " + g_offscreenError;
        return r;
    }
    engine::render::FrameExtras extras;
    // Both the hooks and each function in them may be absent, and calling an empty std::function
    // would throw.
    if (ads && ads->shown) extras.ad = ads->shown();
    if (ads && ads->banner) extras.banner = ads->banner();
    // The fit comes before the capture, so the frame is drawn with the screen already matched to
    // this size.
    engine::Screen::FitTo(engine::Vec2(g_frameWidth, g_frameHeight));
    r.ok = g_offscreen->CapturePng(world, path, g_frameWidth, g_frameHeight, &r.error, extras);
    return r;
}

ScreenshotResult CaptureScreenshot(const std::filesystem::path& path) {
    if (!engine::World::HasCurrent()) return {false, "no world"};
    // No hooks are passed, so a headless frame taken this way carries no ad or banner.
    return CaptureScreenshot(engine::World::Current(), path);
}

void SetOffscreenFrameSize(int width, int height) {
    // Sizes below 1 are raised to 1, so a request for 0 by -5 gives a 1x1 frame.
    g_frameWidth = std::max(width, 1);
    g_frameHeight = std::max(height, 1);
}

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    // Splits at the first x of either case: "1600x720" gives "1600" and "720".
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto number = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole half must be a number: "1600x" fails on its empty half, and "1600x720x2" fails
        // because parsing "720x2" stops early. A value too large for int fails through ec.
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
        return v;
    };
    const auto w = number(std::string_view(text).substr(0, x));
    const auto h = number(std::string_view(text).substr(x + 1));
    if (!w || !h || *w < kMinWindowWidth || *h < kMinWindowHeight || *w > 7680 || *h > 4320) return std::nullopt;
    return std::pair{*w, *h};
}

void ReleaseOffscreenRenderer() {
    // Deleting null does nothing, so this may be called when no renderer was made or more than
    // once. The error text stays, so a failed creation is not retried afterwards.
    delete g_offscreen;
    g_offscreen = nullptr;
}

}  // namespace app
