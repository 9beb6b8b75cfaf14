// A canvas: the root of a tree of widgets, drawn over the world as a screen-space overlay.
// Layout happens on the reference canvas, the size of the screen in reference units (see
// platform/core/screen.h: 1280x720 at 16:9, 720 high at any aspect, so 960x720 on a tablet and
// 1600x720 on a long phone); the window
// scales that picture to its size and maps screen points back.
#pragma once

#include "platform/core/component.h"
#include "platform/core/screen.h"
#include "platform/ui/rect.h"

namespace engine {

inline float CanvasWidth() { return Screen::width(); }
inline float CanvasHeight() { return Screen::height(); }

class Canvas : public Component {
    COMPONENT(Canvas)
public:
    // Canvases with a higher order are drawn later (on top) and take pointer hits first;
    // among equal orders the canvas created later is on top. A canvas inside another canvas
    // is drawn as part of the outer one and its own order is not used.
    int sortingOrder = 0;

    // Drawn and hit-tested: enabled, on an object active in the hierarchy.
    bool shown() const { return isActiveAndEnabled(); }
    // The whole reference canvas.
    static Rect ReferenceRect() { return {0.0f, 0.0f, CanvasWidth(), CanvasHeight()}; }
};

// How the reference canvas sits in a window of `screenSize` pixels (origin top left): the
// whole window once the screen is fitted to it; centred with bars while it is not.
struct CanvasFit {
    float scale = 1.0f;  // screen pixels per canvas unit
    Vec2 offset{0.0f};   // screen position of the canvas's top-left corner
};
CanvasFit FitCanvas(Vec2 screenSize);
Vec2 ScreenToCanvas(Vec2 screenPoint, Vec2 screenSize);
Vec2 CanvasToScreen(Vec2 canvasPoint, Vec2 screenSize);

}  // namespace engine
