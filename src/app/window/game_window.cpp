/*
 * Owns the SDL window and its GL renderer, and sits between SDL's event queue and the engine's
 * input state. Open builds the pieces in order and the destructor takes them down in reverse.
 * PumpEvents drains the queue, converts positions to canvas points and passes them on twice: to
 * Input as raw state and to PointerRouter as presses. Mouse and fingers share one set of small
 * pointer ids, so mouseDown_ and fingers_ have to agree on who holds which. Present and Screenshot
 * draw the same world with the same extras and differ in where the pixels go.
 */
#include "app/window/game_window.h"

#include "app/window/key_map.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/input/touch_controls.h"
#include "platform/render/frame_target.h"
#include "platform/render/gl.h"
#include "platform/render/png_writer.h"
#include "platform/ui/canvas.h"

namespace app {
namespace {

// Not an owner: Open sets it as its last step and the destructor clears it, so a failed attempt
// does not block the next one.
GameWindow* g_open = nullptr;

// SDL counts mouse buttons from 1 (left, middle, right); the game from 0 (left, right, middle).
int GameButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

using engine::Vec2;
namespace render = engine::render;

// Each early return destroys the half-built window, and the destructor undoes only the steps that
// were reached.
std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string* error) {
    if (g_open) {
        if (error) *error = "a window is already open";
        return nullptr;
    }
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->options_ = options;
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as touches, not as a mouse too
    // The reverse direction is off too, so one mouse click does not also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!render::StartVideo(false, error)) return nullptr;
    w->videoStarted_ = true;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!render::OpenGlSurface(options.title.c_str(), std::max(options.width, kMinWindowWidth),
                               std::max(options.height, kMinWindowHeight), flags, &w->surface_, error))
        return nullptr;
    SDL_SetWindowMinimumSize(w->surface_.window, kMinWindowWidth, kMinWindowHeight);
    engine::Screen::FitTo(w->windowSize());
    // A driver may refuse to wait for the display; the interval is then set to 0 explicitly.
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    std::string why;
    w->renderer_ = render::Renderer::Create(&why);
    if (!w->renderer_) {
        if (error) *error = "renderer: " + why;
        return nullptr;
    }
    engine::Log("Window open: " + render::GlDescription());
    g_open = w.get();
    return w;
}

GameWindow::~GameWindow() {
    if (g_open == this) g_open = nullptr;
    // The context is made current first, so that GL calls made while the renderer is destroyed
    // reach the context its objects belong to. The surface goes after the renderer, and video
    // stops last, only if it was started.
    if (surface_) SDL_GL_MakeCurrent(surface_.window, surface_.context);
    renderer_.reset();
    render::CloseGlSurface(surface_);
    if (videoStarted_) render::StopVideo();
}

GameWindow* GameWindow::Current() { return g_open; }

Vec2 GameWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(surface_.window, &w, &h);
    return Vec2(w, h);
}

Vec2 GameWindow::framebufferSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(surface_.window, &w, &h);
    return Vec2(w, h);
}

Vec2 GameWindow::ToCanvas(Vec2 p) const { return engine::ScreenToCanvas(p, windowSize()); }

// Maps SDL's finger ids to the small ids the game uses. With the mouse button down and one finger
// holding 1, a new finger skips 0 and 1 and gets 2; with nothing pressed it gets 0. Without
// `create`, an unknown finger yields -1, which the caller ignores.
int GameWindow::FingerId(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest pointer id not in use; 0 is the mouse's while its button is down.
    for (int id = 0;; ++id) {
        if (id == 0 && mouseDown_) continue;
        bool used = false;
        for (const auto& [f, i] : fingers_) used = used || i == id;
        if (!used) return fingers_[finger] = id;
    }
}

void GameWindow::PointerDown(engine::World& world, Vec2 p, int id) {
    // The ads drawn over the game take their presses through the world's screen cover, the
    // same hit test the driver's taps go through.
    engine::PointerRouter::Down(world, p, id);
}

void GameWindow::Minimise(engine::World& world, bool minimised) {
    // Minimised and hidden may both arrive for one change; the second is dropped here, so the
    // application is paused and resumed once per change.
    if (minimised_ == minimised) return;
    minimised_ = minimised;
    if (minimised) {
        engine::Input::ReleaseAll();
        engine::PointerRouter::CancelAll(world);
        engine::Application::Pause();
    } else {
        engine::Application::Resume();
    }
}

bool GameWindow::PumpEvents(engine::World& world) {
    using engine::Input;
    using engine::PointerRouter;
    bool open = true;
    // The layout, the cameras and the mapping of points below follow the window's size now.
    engine::Screen::FitTo(windowSize());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine::Application::Quit();
                // The loop goes on to empty the queue, and the caller learns of the close from the
                // return value.
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: Minimise(world, true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED: Minimise(world, false); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Nothing stays held down while another window has the keyboard.
                        Input::ReleaseAll();
                        PointerRouter::CancelAll(world);
                        mouseDown_ = false;
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const Vec2 p = ToCanvas(Vec2(e.button.x, e.button.y));
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                Input::SetMousePosition(p);
                Input::SetMouseButton(GameButton(e.button.button), down);
                // The other buttons are known to Input alone; only the left one acts as a pointer
                // press.
                if (e.button.button != SDL_BUTTON_LEFT) break;
                // mouseDown_ pairs each press with one release. Losing focus clears it, so a
                // button let go afterwards sends no Up for a press already cancelled.
                if (down && !mouseDown_) {
                    mouseDown_ = true;
                    PointerDown(world, p, 0);
                } else if (!down && mouseDown_) {
                    mouseDown_ = false;
                    PointerRouter::Up(world, p, 0);
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                const Vec2 p = ToCanvas(Vec2(e.motion.x, e.motion.y));
                Input::SetMousePosition(p);
                if (mouseDown_) PointerRouter::Move(world, p, 0);
                // Desktop mouse look: turn the camera while the right button is held.
                if (e.motion.state & SDL_BUTTON_RMASK) {
                    // Mouse motion comes in window points. On a canvas 1920 wide in a window 960
                    // wide, perPoint is 2 and a 10-point move turns by 20. The floor of 1 avoids
                    // dividing by a zero width.
                    const float perPoint = engine::CanvasWidth() / std::max(windowSize().x, 1.0f);
                    engine::TouchControls::MouseLook(Vec2(e.motion.xrel, e.motion.yrel) * perPoint);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives finger positions as fractions of the window: 0.5 across a window 1280
                // wide is point 640.
                const Vec2 p = ToCanvas(Vec2(e.tfinger.x, e.tfinger.y) * windowSize());
                const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) {
                    Input::BeginTouch(id, p);
                    PointerDown(world, p, id);
                } else if (e.type == SDL_FINGERMOTION) {
                    Input::MoveTouch(id, p);
                    PointerRouter::Move(world, p, id);
                } else {
                    Input::EndTouch(id, p);
                    PointerRouter::Up(world, p, id);
                    // Erased after the release has been delivered, which frees the id for the next
                    // finger.
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Repeats from a held key are skipped, so Input sees one press and one release.
                if (e.key.repeat) break;
                Input::SetKey(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            default: break;
        }
    }
    // An ad that opened under a finger takes the screen from it.
    if (options_.ads.shown && PointerRouter::anyPressed() && options_.ads.shown()) PointerRouter::CancelAll(world);
    return open;
}

// Gathered anew for each draw. The ad hooks are optional, and an unset one leaves its field at the
// default. Time is in seconds: 2500 ticks give 2.5.
render::FrameExtras GameWindow::Extras() const {
    render::FrameExtras x;
    x.pressedWidget = engine::PointerRouter::pressedWidget();
    if (options_.ads.shown) x.ad = options_.ads.shown();
    if (options_.ads.banner) x.banner = options_.ads.banner();
    x.time = SDL_GetTicks64() / 1000.0;
    return x;
}

void GameWindow::Present(const engine::World& world) {
    SDL_GL_MakeCurrent(surface_.window, surface_.context);
    // The size may have changed since the events were pumped, so the layout is fitted again to
    // match the framebuffer drawn into.
    engine::Screen::FitTo(windowSize());
    render::FrameTarget::BindDefault();
    renderer_->Draw(world, framebufferSize(), Extras());
    SDL_GL_SwapWindow(surface_.window);
}

bool GameWindow::Screenshot(const engine::World& world, const std::filesystem::path& path, std::string* error) {
    SDL_GL_MakeCurrent(surface_.window, surface_.context);
    const Vec2 size = framebufferSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Draws into a target of its own rather than reading the window back, whose back buffer is
    // undefined after a swap. The size is in pixels, so on a high-density display the picture is
    // larger than the window's size in points.
    auto target = render::FrameTarget::Create(w, h, error);
    if (!target) return false;
    target->Bind();
    renderer_->Draw(world, size, Extras());
    const std::vector<uint8_t> rgb = render::ReadFramebufferRgb(w, h);
    // The window's framebuffer is bound again before the file is written, so a failed write does
    // not leave later drawing aimed at the temporary target.
    render::FrameTarget::BindDefault();
    return render::WritePng(path, w, h, render::PngChannels::Rgb, rgb, error);
}

}  // namespace app
