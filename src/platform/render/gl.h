// The GL the renderer speaks: desktop GL 3.3 through libepoxy, or GLES 3.0 (WebGL 2 in a
// page) where that is all there is. Everything the renderer calls is in both.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::render {

// Desktop GL, as opposed to GLES; decides the shaders' preamble.
inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace engine::render
