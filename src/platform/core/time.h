// Game time and real time of the running world. Game time advances by the frame time times
// the time scale, so it stands still at scale 0 and stretches in slow motion.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;          // game seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;  // game seconds of one physics step
    double time = 0.0;             // game seconds since launch
    double unscaledTime = 0.0;     // real seconds since launch
    uint64_t frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative scales are taken as 0
    static uint64_t frameCount();
};

}  // namespace engine
