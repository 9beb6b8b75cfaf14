// Turns its widget round at a steady rate by real time, so it moves from the first frame on
// and keeps moving while the game's time stands still or a frame takes long: a loading
// screen's sign of life. The angle follows the clock, not the frames.
#pragma once

#include "platform/core/component.h"

namespace engine {

class Spinner : public Component {
    COMPONENT(Spinner)
public:
    float degreesPerSecond = -270.0f;  // negative turns clockwise as seen

    void Update() override;
};

}  // namespace engine
