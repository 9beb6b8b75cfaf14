// The state machine an Animator plays: parameters, states (one clip each) and transitions
// guarded by conditions on the parameters. One controller is built once and shared by every
// animator that plays it (each animator keeps its own parameter values and time).
//
//     auto c = std::make_shared<AnimatorController>();
//     c->AddParameter("attack", AnimatorParameterType::Trigger);
//     c->AddState("Idle", {"Idle", 1.0f, true});
//     c->AddState("Attack", attackClip);
//     c->AddTransition("Idle", "Attack").If("attack");
//     c->AddTransition("Attack", "Idle").ExitTime(1.0f);
//
// Each frame at most one transition is taken: those from any state first, then the current
// state's, in the order they were added. A transition takes every trigger its conditions name.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    int parameterIndex = -1;  // found when the condition is added; else looked up by name
};

class AnimatorController;

struct AnimatorTransition {
    int from = -1;  // a state index; -1 from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             // in clip lengths played in the state (1 = the end of the first play)
    bool canTransitionToSelf = false;  // for transitions from any state

    AnimatorTransition& If(std::string p) { return When(ConditionMode::If, std::move(p)); }
    AnimatorTransition& IfNot(std::string p) { return When(ConditionMode::IfNot, std::move(p)); }
    AnimatorTransition& Greater(std::string p, float v) { return When(ConditionMode::Greater, std::move(p), v); }
    AnimatorTransition& Less(std::string p, float v) { return When(ConditionMode::Less, std::move(p), v); }
    AnimatorTransition& Equals(std::string p, float v) { return When(ConditionMode::Equals, std::move(p), v); }
    AnimatorTransition& NotEqual(std::string p, float v) { return When(ConditionMode::NotEqual, std::move(p), v); }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& When(ConditionMode mode, std::string p, float threshold = 0.0f);

private:
    friend class AnimatorController;
    const AnimatorController* owner_ = nullptr;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
};

class AnimatorController {
public:
    std::string name;

    // Adding a name twice keeps the first.
    int AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    // The first state added is the default state unless SetDefaultState says otherwise.
    int AddState(std::string name, AnimationClip clip, float speed = 1.0f);
    bool SetDefaultState(std::string_view name);
    // Transitions naming an unknown state are kept out (with a log line); the reference
    // returned then belongs to nothing and may be ignored.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    int defaultState() const { return defaultState_; }
    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;

    // Transitions in the order the animator tries them, for the given state.
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<int>& anyStateTransitions() const { return any_; }
    const std::vector<int>& transitionsFrom(int state) const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;  // stable references for the builder calls
    std::vector<int> any_;
    std::vector<std::vector<int>> fromState_;
    AnimatorTransition discarded_;
    int defaultState_ = 0;
};

}  // namespace engine
