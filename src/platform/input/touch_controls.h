// A level's on-screen controls for presses that no widget takes: on the left half of the
// screen a floating movement stick (centred where the finger went down, full at
// kStickRadius of drag), on the right half camera turning by the distance dragged. One finger
// works each half; further fingers there are ignored until it lifts. Canvas units.
#pragma once

#include <optional>

#include "platform/core/transform.h"

namespace engine {

class TouchControls {
public:
    static constexpr float kStickRadius = 100.0f;
    static constexpr float kLookDegreesPerUnit = 0.25f;  // right-half drag
    static constexpr float kMouseDegreesPerUnit = 0.2f;  // desktop mouse look

    // Returns whether the press became a stick or look gesture.
    static bool PointerDown(Vec2 canvasPoint, int pointerId);
    static void PointerMove(Vec2 canvasPoint, int pointerId);
    static void PointerUp(Vec2 canvasPoint, int pointerId);
    // The finger is taken away without a last movement.
    static void PointerCancel(int pointerId);
    // The desktop's mouse look: a relative mouse movement in canvas units.
    static void MouseLook(Vec2 canvasDelta);
    // Every finger lifts: the stick lets go.
    static void CancelAll();

    // The stick as drawn: where its finger went down and where the knob is, while held.
    struct StickView {
        Vec2 centre{0.0f};
        Vec2 knob{0.0f};
    };
    static std::optional<StickView> stick();
};

}  // namespace engine
