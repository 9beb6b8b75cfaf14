// The screen as the game measures it: reference units, in which canvases lay out, cameras
// count their screen points and the driver taps. A phone's screen is 720 units high at 16:9
// and wider (its width is 720 x its aspect), so widgets and text scale with the screen's
// height; a screen narrower than 16:9 (a tablet's 4:3) is 1280 units wide and taller than 720,
// so a layout made for 1280x720 always fits across. The default is 1280x720.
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
