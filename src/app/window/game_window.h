// The game's window: an SDL window with a GL context, resizable, landscape. It turns the
// window's events into the game's input (pointer presses to widgets or the level's touch
// controls, keys, touches), pauses the application while minimised, draws frames of the
// world, and takes screenshots of what it shows. One window is open at a time.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/window/window_options.h"
#include "platform/core/world.h"
#include "platform/render/gl_surface.h"
#include "platform/render/renderer.h"

namespace app {

class GameWindow {
public:
    // Nullptr with `error` set when there is no display or no GL 3.3 / ES 3.0 context.
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string* error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The open window, or nullptr.
    static GameWindow* Current();

    // Handles every waiting event. False once the player closed the window.
    bool PumpEvents(engine::World& world);
    // Draws the world as it stands and shows it.
    void Present(const engine::World& world);
    // Draws the world as it stands into a PNG of the window's size.
    bool Screenshot(const engine::World& world, const std::filesystem::path& path, std::string* error);

    bool minimised() const { return minimised_; }
    engine::Vec2 windowSize() const;       // in window points (where the pointer is measured)
    engine::Vec2 framebufferSize() const;  // in pixels (what is drawn)
    // Window points to reference canvas points.
    engine::Vec2 ToCanvas(engine::Vec2 windowPoint) const;
    engine::render::Renderer& renderer() { return *renderer_; }
    const WindowOptions& options() const { return options_; }

private:
    GameWindow() = default;
    engine::render::FrameExtras Extras() const;
    void PointerDown(engine::World& world, engine::Vec2 canvas, int id);
    void Minimise(engine::World& world, bool minimised);
    int FingerId(SDL_FingerID finger, bool create);

    WindowOptions options_;
    engine::render::GlSurface surface_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    bool videoStarted_ = false;
    bool minimised_ = false;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace app
