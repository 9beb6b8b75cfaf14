// A world for unit tests: fixed frame time, seeded random, captured log. Build the smallest
// scene that shows a behaviour, step it, and assert what a player would see.
#pragma once

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace testing_support {

class TestWorld : public engine::World {
public:
    explicit TestWorld(float frameSeconds = 1.0f / 60.0f, uint64_t seed = 1) : dt_(frameSeconds) {
        engine::Random::InitState(seed);
        minimumLoadSeconds = 0.1f;
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Frame(dt_);
    }
    // Steps whole frames until `seconds` of real time have passed.
    void RunFor(double seconds) {
        double end = time().unscaledTime + seconds - 1e-9;
        while (time().unscaledTime < end) Frame(dt_);
    }
    float frameSeconds() const { return dt_; }

    engine::LogCapture log;

private:
    float dt_;
};

}  // namespace testing_support
