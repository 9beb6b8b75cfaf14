/*
 * Places the reference canvas in a framebuffer. FitCanvas gives the scale and offset,
 * CanvasViewport rounds them to whole GL pixels, and CanvasProjection maps canvas units onto that
 * viewport.
 */
#include "platform/render/canvas_view.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ui/canvas.h"

namespace engine::render {

ViewportRect CanvasViewport(Vec2 fb) {
    // The negated tests refuse NaN as well as sizes under one pixel.
    if (!(fb.x >= 1.0f) || !(fb.y >= 1.0f)) return {};
    const CanvasFit fit = FitCanvas(fb);
    const Vec2 canvas = Screen::size();
    ViewportRect v;
    v.width = static_cast<int>(std::lround(canvas.x * fit.scale));
    v.height = static_cast<int>(std::lround(canvas.y * fit.scale));
    v.x = static_cast<int>(std::lround(fit.offset.x));
    // The canvas's offset is from the top; GL counts from the bottom.
    v.y = static_cast<int>(std::lround(fb.y - fit.offset.y - canvas.y * fit.scale));
    // Rounding can fall just under zero when the canvas fills the height.
    if (v.y < 0) v.y = 0;
    return v;
}

float CanvasScale(Vec2 fb) { return FitCanvas(fb).scale; }

// Bottom and top are swapped on purpose, which puts y 0 at the top.
glm::mat4 CanvasProjection() { return glm::ortho(0.0f, CanvasWidth(), CanvasHeight(), 0.0f, -1.0f, 1.0f); }

}  // namespace engine::render
