/*
 * Maps progress through a chosen curve and blends two values by the result; each curve clamps its
 * own input.
 */
#include "platform/anim/easing.h"

#include <cmath>

namespace engine::Easing {
namespace {

float Clamp01(float t) {
    // NaN fails both comparisons below and would otherwise come out unchanged.
    if (std::isnan(t)) return 0.0f;
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

}  // namespace

float Linear(float t) { return Clamp01(t); }

float EaseIn(float t) {
    t = Clamp01(t);
    return t * t;
}

float EaseOut(float t) {
    t = Clamp01(t);
    return t * (2.0f - t);
}

float EaseInOut(float t) {
    t = Clamp01(t);
    // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

float Apply(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return Linear(t);
        case Ease::EaseIn: return EaseIn(t);
        case Ease::EaseOut: return EaseOut(t);
        case Ease::EaseInOut: return EaseInOut(t);
        case Ease::SmoothStep: return SmoothStep(t);
    }
    // Reached for a value outside the enum, such as a cast integer.
    return Linear(t);
}

// From 10 to 20 at t = 0.5 with EaseIn gives 12.5.
float Interpolate(float from, float to, float t, Ease ease) { return from + (to - from) * Apply(ease, t); }

}  // namespace engine::Easing
