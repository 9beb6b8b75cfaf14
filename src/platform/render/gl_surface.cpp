/*
 * Starts and stops SDL's video and pairs a window with a GL context. StartVideo has to succeed
 * before OpenGlSurface, and CloseGlSurface belongs before StopVideo. OpenGlSurface tries the kinds
 * of context in order and keeps the first that works; a failed try leaves no window open and *out
 * untouched.
 */
#include "platform/render/gl_surface.h"

#include <cstdlib>

namespace engine::render {

// A variable that is set but empty counts as unset.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

bool StartVideo(bool offscreen, std::string* error) {
    if (offscreen) {
        // The hints must be in place before SDL_InitSubSystem, which reads them while it picks and
        // starts the driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("video: ") + SDL_GetError();
        return false;
    }
    return true;
}

void StopVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

bool OpenGlSurface(const char* title, int w, int h, uint32_t flags, GlSurface* out, std::string* error) {
    struct Api {
        int profile, major, minor;
        bool es;
    };
#ifdef __EMSCRIPTEN__
    // A page has WebGL 2, which is GLES 3.0; a desktop profile would be granted in name only.
    const Api apis[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
#else
    const Api apis[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
#endif
    // Holds the latest failure only: when core and ES both fail, the caller reads the reason ES
    // gave.
    std::string why;
    for (const Api& api : apis) {
        // SDL uses the attributes when it creates the window, so each try starts from the
        // defaults, sets its own and makes a new window.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, api.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, api.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, api.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* win = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                           flags | SDL_WINDOW_OPENGL);
        if (!win) {
            why = std::string("window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(win);
        if (!ctx) {
            why = std::string("GL context: ") + SDL_GetError();
            SDL_DestroyWindow(win);
            continue;
        }
        SDL_GL_MakeCurrent(win, ctx);
        *out = GlSurface{win, ctx, api.es};
        return true;
    }
    if (error) *error = why;
    return false;
}

// The context goes before the window it was made on. Clearing the struct makes a second call do
// nothing.
void CloseGlSurface(GlSurface& s) {
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    s = GlSurface{};
}

}  // namespace engine::render
