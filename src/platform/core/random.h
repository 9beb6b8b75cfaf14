// The run's one seeded random generator. Integer ranges exclude the upper bound, float
// ranges include both bounds.
#pragma once

#include <cstdint>

#include "platform/core/transform.h"

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1, both included
    static Vec2 insideUnitCircle();
    static Vec3 insideUnitSphere();
    static Vec3 onUnitSphere();
};

}  // namespace engine
