// A clip of an animator state: its length, whether it loops, and the events along it. An
// event either names an operation registered on a component of the animator's object (the
// way scene content binds attack sounds and hits) or runs a function.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace engine {

class Animator;

struct AnimationEvent {
    float time = 0.0f;                        // seconds into the clip
    std::string functionName;                 // a registered operation, called on every component that has it
    Value argument;                           // passed when the operation takes one
    std::function<void(Animator&)> callback;  // run instead when set
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds; 0 or less is a pose that ends at once
    bool loop = false;
    std::vector<AnimationEvent> events;

    AnimationClip& AddEvent(float time, std::string functionName, Value argument = {}) {
        events.push_back({time, std::move(functionName), std::move(argument), {}});
        return *this;
    }
    AnimationClip& AddEvent(float time, std::function<void(Animator&)> callback) {
        events.push_back({time, {}, {}, std::move(callback)});
        return *this;
    }
};

}  // namespace engine
