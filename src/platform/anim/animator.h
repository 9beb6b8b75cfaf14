// Plays an AnimatorController on its object, on game time: it advances the current state's
// clip, fires the clip's events as their times are passed (once per play of a looping clip),
// and takes the first transition whose conditions hold. A disabled animator stands still:
// no time passes, no event fires and no transition is taken, though parameters may be set.
//
// Parameters unknown to the controller, or of another type, are ignored when set and read
// as false / 0.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"

namespace engine {

class Animator : public Component {
    COMPONENT(Animator)
public:
    // Shared, read-only; a new controller starts its default state on the next frame.
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;  // multiplies the game time the clips advance by

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Jumps to a state at once, at the given fraction of its clip; false for an unknown state.
    bool Play(const std::string& state, float normalizedTime = 0.0f);

    // The state playing ("" with no controller).
    const std::string& currentStateName() const;
    bool IsInState(const std::string& state) const { return currentStateName() == state; }
    // Clip lengths played in the current state (1.5 = one and a half plays).
    float normalizedTime() const;
    float stateTime() const { return loops_ * clipLength() + time_; }

    void Update() override;

private:
    struct Param {
        AnimatorParameterType type = AnimatorParameterType::Bool;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    bool Bind();  // takes up a new controller; false with none
    Param* Find(const std::string& name, AnimatorParameterType type);
    const Param* Find(const std::string& name, AnimatorParameterType type) const;
    const AnimatorState* State() const;
    float clipLength() const;
    void Enter(int state, float normalizedTime);
    void Advance(float dt);
    void FireEvents(float from, float to, bool closedEnd);
    void Fire(const AnimationEvent& e);
    bool ConditionHolds(const AnimatorCondition& c) const;
    bool TryTransitions();

    std::shared_ptr<const AnimatorController> bound_;
    std::vector<Param> params_;
    int state_ = -1;
    float time_ = 0.0f;                                    // within the current play of the clip
    int loops_ = 0;                                        // completed plays of a looping clip
    std::set<std::string, std::less<>> missingReceivers_;  // reported once each
};

}  // namespace engine
