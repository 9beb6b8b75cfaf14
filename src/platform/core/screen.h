// The screen as the game measures it: reference units, in which canvases lay out, cameras
// count their screen points and the driver taps. Every screen is 720 units high and 720 x its
// aspect wide (960 at a tablet's 4:3, 1600 at a long phone's 20:9), so widgets and text scale
// with the screen's height; layouts keep to 960 across where they must fit a tablet. The
// default is 1280x720.
//
// The window fits it to its own size every frame; headless runs fit it once to the
// off-screen frame's size.
#pragma once

#include "platform/core/transform.h"

namespace engine {

inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

// The reference size of a screen of `pixels` (any unit: only the aspect counts); 1280x720
// for an empty one.
Vec2 ReferenceSizeFor(Vec2 pixels);

class Screen {
public:
    static Vec2 size();
    static float width() { return size().x; }
    static float height() { return size().y; }
    // Sets the size to the reference size of a screen of `pixels`.
    static void FitTo(Vec2 pixels);
};

}  // namespace engine
