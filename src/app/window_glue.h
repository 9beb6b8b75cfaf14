// What the executable hands the window: the sandbox ads' full-screen overlays and banner, and
// the driver's screenshot command.
#pragma once

#include "app/driver/driver.h"
#include "app/window/window_options.h"

namespace app {

// The overlay hooks over the run's ad services (found through the current world each time).
AdOverlayHooks MakeAdOverlayHooks();

// `screenshot FILE`: the open window's picture, or an off-screen frame in headless runs.
void AddScreenshotCommand(driver::Driver& d, const AdOverlayHooks* ads);

}  // namespace app
