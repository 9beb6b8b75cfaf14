// A window with a GL context made current on it, through SDL: OpenGL 3.3 core where the
// system has it, else OpenGL ES 3.0 (phones). The same shaders run on both.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace engine::render {

struct GlSurface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool es = false;
    explicit operator bool() const { return window && context; }
};

// Whether a desktop display is named in the environment.
bool HasDisplay();

// Starts SDL's video. `offscreen` picks SDL's off-screen driver (drawing through EGL,
// nothing shown), which needs no display; SDL's signal handlers are left out then, so a
// headless run keeps its own. False with `error` set when video cannot start.
bool StartVideo(bool offscreen, std::string* error);
void StopVideo();

// Opens the window (SDL window flags; SDL_WINDOW_OPENGL is added) and its context.
bool OpenGlSurface(const char* title, int width, int height, uint32_t flags, GlSurface* out, std::string* error);
void CloseGlSurface(GlSurface& surface);

}  // namespace engine::render
