/*
 * Keeps keys sorted by time and interpolates between the two around a given moment. AddKey is the
 * one way keys get in, for the constructor and the factories alike, so times are finite, distinct
 * and increasing. Evaluate relies on that: it maps the time into the key range with Wrap, finds
 * the segment by binary search and blends its ends.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; the second key then replaces the first, leaving a single
    // key with v1.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) return -1;  // would poison every lookup
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        at = keys_.insert(at, key);
    }
    return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Wrap(float time) const {
    const float first = keys_.front().time, last = keys_.back().time;
    const float span = last - first;
    const bool before = time < first;
    if ((!before && time <= last) || span <= 0.0f) return std::clamp(time, first, last);
    WrapMode mode = before ? preWrapMode : postWrapMode;
    // With keys from 0 to 2, a time of -0.5 gives fmod -0.5 and then u = 1.5. Loop returns 1.5;
    // PingPong counts cycle -1, which is odd, and mirrors it to 2 - 1.5 = 0.5.
    float u = std::fmod(time - first, span);
    if (u < 0.0f) u += span;
    switch (mode) {
        case WrapMode::Clamp: return before ? first : last;
        case WrapMode::Loop: return first + u;
        case WrapMode::PingPong: {
            float cycles = std::floor((time - first) / span);
            bool back = static_cast<long long>(std::fabs(cycles)) % 2 == 1;
            return back ? last - u : first + u;
        }
    }
    return std::clamp(time, first, last);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    time = Wrap(time);
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (hi == keys_.begin()) return keys_.front().value;
    if (hi == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    // Above zero because key times are distinct, so the division below is defined.
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite basis; the tangents are slopes per unit of time, so scale them by the span.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // a stepped key
    // An ease from (0, 0) to (1, 1) at 0.25 leaves only h01 = -0.03125 + 0.1875 = 0.15625, below
    // the straight line's 0.25.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
