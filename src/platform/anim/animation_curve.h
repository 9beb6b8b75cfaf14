// A curve of keyframes, evaluated with cubic Hermite segments between keys (each key's in and
// out slopes shape the segment around it). Before the first key and after the last one the
// curve holds, repeats or ping-pongs, by its wrap modes.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, an S between them.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Keeps the keys ordered by time; a key at the time of an existing one replaces it.
    // Returns the key's index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);  // flat tangents
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    // 0 with no keys; the one key's value with one key.
    float Evaluate(float time) const;

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float Wrap(float time) const;
    std::vector<Keyframe> keys_;
};

}  // namespace engine
