// Camera turning asked for by the player this frame, in degrees: x is yaw (positive turns
// right), y is pitch (positive looks down, as a rotation about x does). A drag on the right
// half of a level's screen, the desktop's mouse look and the driver all add to it; the
// shooter camera reads it in its update and the input system clears it when the frame ends.
#pragma once

#include <optional>

#include "platform/core/transform.h"

namespace engine {

class LookDrag {
public:
    static Vec2 delta();
    static void Add(Vec2 degrees);  // not-a-number parts are dropped
    static void ClearFrame();

    // An absolute yaw and pitch (the driver's `player look`): the camera takes it once.
    static void RequestAngles(float yawDegrees, float pitchDegrees);
    static std::optional<Vec2> TakeRequestedAngles();

    static void Reset();
};

}  // namespace engine
