// Where the 1280x720 reference picture (the world and every canvas) lands in a framebuffer
// of any size: as large as fits without changing its aspect, centred, with bars on the
// longer side.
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
