// Where the reference picture (the world and every canvas, the screen's size in reference
// units) lands in a framebuffer: all of it once the screen is fitted to the framebuffer's
// aspect, as the window and the off-screen frames do; otherwise as large as fits, centred.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/transform.h"

namespace engine::render {

// A GL viewport: pixels, origin at the framebuffer's bottom left.
struct ViewportRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ViewportRect&, const ViewportRect&) = default;
};

// The part of a `framebuffer`-sized target that shows the reference picture; empty (zero
// size) for an empty target.
ViewportRect CanvasViewport(Vec2 framebuffer);
// Framebuffer pixels per canvas unit in that viewport.
float CanvasScale(Vec2 framebuffer);
// Canvas units (origin top left, y down) to clip space, for drawing inside the viewport.
glm::mat4 CanvasProjection();

}  // namespace engine::render
