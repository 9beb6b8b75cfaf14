/*
 * Builds the parameter, state and transition tables of a state machine and looks entries up by
 * name. Names become indexes as things are added, so states must exist before a transition names
 * them, and a parameter before a condition that is to carry its index. Transitions sit in one
 * deque, while fromState_ and any_ hold indexes into it in the order added. Lookups scan linearly
 * and give -1 when nothing matches.
 */
#include "platform/anim/animator_controller.h"

#include "platform/core/log.h"

namespace engine {

AnimatorTransition& AnimatorTransition::When(ConditionMode mode, std::string p, float threshold) {
    // Must run before p is moved from below. The index is -1 for a parameter not added yet, and
    // for a discarded transition, which has no owner.
    int index = owner_ ? owner_->ParameterIndex(p) : -1;
    conditions.push_back({mode, std::move(p), threshold, index});
    return *this;
}

int AnimatorController::AddParameter(std::string n, AnimatorParameterType type, float defaultValue) {
    // A second call with another type or default changes nothing and returns the existing index.
    if (int i = ParameterIndex(n); i >= 0) return i;
    AnimatorParameter p;
    p.name = std::move(n);
    p.type = type;
    p.defaultFloat = defaultValue;
    // One default fills every type's field: 2.5 is kept as 2.5, 2 and true.
    p.defaultInt = static_cast<int>(defaultValue);
    p.defaultBool = defaultValue != 0.0f;
    parameters_.push_back(std::move(p));
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddState(std::string n, AnimationClip clip, float speed) {
    if (int i = StateIndex(n); i >= 0) {
        Log("Animator controller '" + name + "': state '" + n + "' added twice; the first is kept.");
        return i;
    }
    states_.push_back({std::move(n), std::move(clip), speed});
    // Keeps fromState_ as long as states_, since AddTransition uses a state index on it unchecked.
    fromState_.emplace_back();
    return static_cast<int>(states_.size()) - 1;
}

bool AnimatorController::SetDefaultState(std::string_view n) {
    int i = StateIndex(n);
    if (i < 0) return false;
    defaultState_ = i;
    return true;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    int f = StateIndex(from), t = StateIndex(to);
    if (f < 0 || t < 0) {
        Log("Animator controller '" + name + "': no transition from '" + std::string(from) + "' to '" +
            std::string(to) + "': unknown state.");
        // Wiped on each failure, so conditions chained after an earlier failed call do not pile up
        // here.
        discarded_ = {};
        return discarded_;
    }
    transitions_.push_back({});
    transitions_.back().owner_ = this;
    transitions_.back().from = f;
    transitions_.back().to = t;
    fromState_[f].push_back(static_cast<int>(transitions_.size()) - 1);
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    int t = StateIndex(to);
    if (t < 0) {
        Log("Animator controller '" + name + "': no transition to unknown state '" + std::string(to) + "'.");
        discarded_ = {};
        return discarded_;
    }
    transitions_.push_back({});
    transitions_.back().owner_ = this;
    transitions_.back().from = -1;
    transitions_.back().to = t;
    any_.push_back(static_cast<int>(transitions_.size()) - 1);
    return transitions_.back();
}

int AnimatorController::ParameterIndex(std::string_view n) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(std::string_view n) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == n) return static_cast<int>(i);
    return -1;
}

// An index out of range, -1 included, gets a shared empty list, so callers can loop without
// checking.
const std::vector<int>& AnimatorController::transitionsFrom(int state) const {
    static const std::vector<int> none;
    return state >= 0 && state < static_cast<int>(fromState_.size()) ? fromState_[state] : none;
}

}  // namespace engine
