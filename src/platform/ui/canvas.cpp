/*
 * Converts points between window pixels and the reference canvas, both ways through the same
 * FitCanvas scale and offset.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/reflection.h"

namespace engine {

CanvasFit FitCanvas(Vec2 screenSize) {
    CanvasFit fit;
    // Written negated so NaN also returns the default fit, whose scale of 1 keeps ScreenToCanvas's
    // division valid.
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return fit;
    const Vec2 canvas = Screen::size();
    // The smaller ratio keeps the whole canvas visible: 1280x720 in a 1280x800 window gives scale
    // 1, offset (0, 40).
    fit.scale = std::min(screenSize.x / canvas.x, screenSize.y / canvas.y);
    fit.offset = (screenSize - canvas * fit.scale) * 0.5f;
    return fit;
}

Vec2 ScreenToCanvas(Vec2 screenPoint, Vec2 screenSize) {
    CanvasFit fit = FitCanvas(screenSize);
    return (screenPoint - fit.offset) / fit.scale;
}

Vec2 CanvasToScreen(Vec2 canvasPoint, Vec2 screenSize) {
    CanvasFit fit = FitCanvas(screenSize);
    return canvasPoint * fit.scale + fit.offset;
}

REFLECT(Canvas) { (void)r; }

}  // namespace engine
