// The player's loop: opens the window and runs the game in it until the player closes it or
// the game quits. Each turn: the window's events become input, `frame` runs one frame of the
// game on the real time since the last one (at most options.maxFrameSeconds), and the
// world is drawn. While the window is minimised the application is paused and no frame runs.
#pragma once

#include <functional>

#include "app/window/window_options.h"
#include "platform/core/world.h"

namespace app {

// 0 when the player closed the window or the game quit; 1 (with a log line) when no window
// could be opened.
int RunWindow(engine::World& world, std::function<void(float dt)> frame, const WindowOptions& options = {});

}  // namespace app
