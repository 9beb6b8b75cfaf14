// The driver's `screenshot FILE`: a PNG of the current frame. With a window open it is the
// window's picture at the window's size; in headless runs an off-screen frame of 1280x720
// (or the size SetOffscreenFrameSize gave), drawn through a GL context made for the purpose on first use. When no GL
// context can be made at all the answer says so and the run goes on.
#pragma once

#include <filesystem>
#include <string>

#include "app/window/window_options.h"
#include "platform/core/world.h"

namespace app {

struct ScreenshotResult {
    bool ok = false;
    std::string error;  // what went wrong, when not ok
};

// `ads` (optional) shows a full-screen ad in headless frames too; a window uses its own.
ScreenshotResult CaptureScreenshot(const engine::World& world, const std::filesystem::path& path,
                                   const AdOverlayHooks* ads = nullptr);
ScreenshotResult CaptureScreenshot(const std::filesystem::path& path);  // the current world

// The headless frame's size in pixels; the screen's reference size is fitted to it as each
// frame is drawn.
void SetOffscreenFrameSize(int width, int height);

// Frees the off-screen context, if one was made; call it before the run ends.
void ReleaseOffscreenRenderer();

}  // namespace app
