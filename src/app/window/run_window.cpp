/*
 * Drives the game from one loop on the calling thread: pump events, check for quitting, time the
 * frame, run it, draw it, then wait out what is left of the frame's time. The performance counter
 * supplies all timing, and `last` carries the previous reading from turn to turn.
 */
#include "app/window/run_window.h"

#include <SDL.h>

#include <algorithm>

#include "app/window/game_window.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/input/input_system.h"

namespace app {

int RunWindow(engine::World& world, std::function<void(float dt)> frame, const WindowOptions& options) {
    std::string error;
    auto window = GameWindow::Open(options, &error);
    if (!window) {
        engine::Log("The window could not be opened: " + error);
        return 1;
    }
    if (!world.GetSystem<engine::InputSystem>()) world.AddSystem<engine::InputSystem>();
    // The previous opener is kept so that it can be put back once the loop ends.
    auto previousOpener = engine::Application::SetUrlOpener(engine::Application::SystemUrlOpener());

    // Seconds per counter step: at 10,000,000 steps a second, a difference of 166,667 is about
    // 0.0167 s.
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const double minFrame = options.maxFramesPerSecond > 0 ? 1.0 / options.maxFramesPerSecond : 0.0;
    Uint64 last = SDL_GetPerformanceCounter();
    bool first = true;
    while (true) {
        if (!window->PumpEvents(world)) break;
        if (engine::Application::quitRequested() || world.quitRequested()) break;
        if (window->minimised()) {
            // A null event pointer leaves the event queued for the next PumpEvents; the timeout
            // keeps the quit flags checked about ten times a second.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();  // the time away is not played
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // The first frame has no predecessor to measure from, so it gets a nominal 1/60 s.
        double dt = first ? 1.0 / 60.0 : static_cast<double>(now - last) * tick;
        first = false;
        last = now;
        dt = std::clamp(dt, 0.0, static_cast<double>(options.maxFrameSeconds));
        // Calling an empty std::function would throw; without one the loop only draws.
        if (frame) frame(static_cast<float>(dt));
        // The frame itself may have asked to quit, in which case the world is not drawn again.
        if (engine::Application::quitRequested() || world.quitRequested()) break;
        window->Present(world);
        // Where vsync does not hold the loop back, do not draw faster than needed.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) * tick;
        // The cast drops the fraction: at a cap of 60, a frame that took 10 ms leaves 6.67 ms and
        // waits 6.
        if (spent < minFrame) SDL_Delay(static_cast<Uint32>((minFrame - spent) * 1000.0));
    }
    engine::Application::SetUrlOpener(std::move(previousOpener));
    return 0;
}

}  // namespace app
