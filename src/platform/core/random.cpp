/*
 * Draws every number from one generator with a fixed starting seed, so the sequence is the same
 * each run until InitState reseeds it. The shape functions redraw until a point fits, so how many
 * values they use up varies.
 */
#include "platform/core/random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {

std::mt19937_64& Gen() {
    static std::mt19937_64 gen(12345);
    return gen;
}

}  // namespace

void Random::InitState(uint64_t seed) { Gen().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, as the distance between two ints can exceed an int. Range(-2, 3)
    // has span 5 and gives -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Gen()() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    constexpr uint32_t kMax = (1u << 24) - 1;
    return static_cast<float>(Gen()() & kMax) / static_cast<float>(kMax);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        Vec3 p = insideUnitSphere();
        float len2 = glm::dot(p, p);
        // Points too near the centre are redrawn, since they would be divided by almost zero.
        if (len2 > 1e-6f) return p / std::sqrt(len2);
    }
}

}  // namespace engine
