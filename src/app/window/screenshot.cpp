#include "app/window/screenshot.h"

#include <memory>

#include "app/window/game_window.h"
#include "platform/render/offscreen_renderer.h"

namespace app {
namespace {

// Made on first use and freed only by ReleaseOffscreenRenderer: tearing GL down from a static
// destructor after main returns can run into a graphics driver that is already gone.
engine::render::OffscreenRenderer* g_offscreen = nullptr;
std::string g_offscreenError;  // why it could not be made; not tried again

}  // namespace

ScreenshotResult CaptureScreenshot(const engine::World& world, const std::filesystem::path& path,
                                   const AdOverlayHooks* ads) {
    ScreenshotResult r;
    if (path.empty()) {
        r.error = "no file name given";
        return r;
    }
    if (GameWindow* w = GameWindow::Current()) {
        r.ok = w->Screenshot(world, path, &r.error);
        return r;
    }
    if (!g_offscreen && g_offscreenError.empty()) {
        g_offscreen = engine::render::OffscreenRenderer::Create(&g_offscreenError).release();
        if (!g_offscreen && g_offscreenError.empty()) g_offscreenError = "no GL context could be made";
    }
    if (!g_offscreen) {
        r.error = "no screenshot: " + g_offscreenError;
        return r;
    }
    engine::render::FrameExtras extras;
    if (ads && ads->shown) extras.ad = ads->shown();
    if (ads && ads->banner) extras.banner = ads->banner();
    r.ok = g_offscreen->CapturePng(world, path, 1280, 720, &r.error, extras);
    return r;
}

ScreenshotResult CaptureScreenshot(const std::filesystem::path& path) {
    if (!engine::World::HasCurrent()) return {false, "no world"};
    return CaptureScreenshot(engine::World::Current(), path);
}

void ReleaseOffscreenRenderer() {
    delete g_offscreen;
    g_offscreen = nullptr;
}

}  // namespace app
