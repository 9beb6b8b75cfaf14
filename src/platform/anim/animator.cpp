/*
 * Plays one state of a controller at a time and moves on when a transition's conditions hold. Bind
 * runs lazily from Update, Play and the parameter calls, and fills params_ so that it matches the
 * controller's parameters by index. Each Update advances the clip, firing the events it passes,
 * and then takes at most one transition. Events can change the state, swap the controller or
 * disable the animator, which is why the code that fires them checks again afterwards.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"

namespace engine {
namespace {

// A frame far longer than the clip plays it through at most this many times, so a tiny clip
// on a long frame cannot fire its events without end.
constexpr int kMaxPlaysPerFrame = 8;

}  // namespace

bool Animator::Bind() {
    // A swapped controller fails this test and starts afresh: earlier parameter values are lost
    // and its default state is entered.
    if (bound_ == controller && bound_) return true;
    bound_ = controller;
    params_.clear();
    state_ = -1;
    if (!bound_) return false;
    for (const AnimatorParameter& p : bound_->parameters()) {
        Param v;
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
        params_.push_back(v);
    }
    // A default index outside the list is pulled in: 7 with three states enters state 2. With no
    // states state_ stays -1 and Bind still returns true, so Update checks State() as well.
    if (!bound_->states().empty())
        Enter(std::clamp(bound_->defaultState(), 0, static_cast<int>(bound_->states().size()) - 1), 0.0f);
    return true;
}

Animator::Param* Animator::Find(const std::string& name, AnimatorParameterType type) {
    if (!Bind()) return nullptr;
    int i = bound_->ParameterIndex(name);
    // The type has to match exactly, so SetBool on a trigger does nothing and GetFloat on an
    // integer returns 0.
    if (i < 0 || i >= static_cast<int>(params_.size()) || params_[i].type != type) return nullptr;
    return &params_[i];
}

const Animator::Param* Animator::Find(const std::string& name, AnimatorParameterType type) const {
    return const_cast<Animator*>(this)->Find(name, type);
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = Find(name, AnimatorParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = Find(name, AnimatorParameterType::Bool);
    return p && p->b;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = Find(name, AnimatorParameterType::Float); p && std::isfinite(value)) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = Find(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = Find(name, AnimatorParameterType::Int)) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = Find(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
void Animator::SetTrigger(const std::string& name) {
    // Stays set across frames until a transition consumes it, ResetTrigger clears it or a new
    // controller is bound.
    if (Param* p = Find(name, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = Find(name, AnimatorParameterType::Trigger)) p->b = false;
}
bool Animator::HasParameter(const std::string& name) const {
    return const_cast<Animator*>(this)->Bind() && bound_->ParameterIndex(name) >= 0;
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    if (!Bind()) return false;
    int s = bound_->StateIndex(state);
    if (s < 0) return false;
    Enter(s, normalizedTime);
    return true;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    const_cast<Animator*>(this)->Bind();
    const AnimatorState* s = State();
    return s ? s->name : none;
}

const AnimatorState* Animator::State() const {
    if (!bound_ || state_ < 0 || state_ >= static_cast<int>(bound_->states().size())) return nullptr;
    return &bound_->states()[state_];
}

float Animator::clipLength() const {
    const AnimatorState* s = State();
    return s ? s->clip.length : 0.0f;
}

float Animator::normalizedTime() const {
    float len = clipLength();
    if (!State()) return 0.0f;
    // A pose counts as fully played, so exit times up to 1 are met at once.
    if (len <= 0.0f) return 1.0f;
    return loops_ + time_ / len;
}

void Animator::Enter(int state, float normalizedTime) {
    // Set first, because clipLength reads the length from the current state.
    state_ = state;
    loops_ = 0;
    float len = clipLength();
    float n = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    // A normalized time of 0.5 in a two-second clip starts at 1 s; 1.3 is cut to the clip's end.
    time_ = len > 0.0f ? std::min(n, 1.0f) * len : 0.0f;
}

void Animator::Fire(const AnimationEvent& e) {
    if (e.callback) {
        e.callback(*this);
        return;
    }
    if (e.functionName.empty()) return;
    // Every component of the object that registered the operation hears it, as scene
    // content expects of animation events.
    bool received = false;
    // Collected first and held by handle, since an operation may add or destroy components while
    // the event is being delivered.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : gameObject()->components())
        if (c->alive())
            if (const TypeInfo* t = Reflection::Find(c->TypeName()); t && t->op(e.functionName))
                receivers.emplace_back(c.get());
    for (const Handle<Component>& h : receivers) {
        Component* c = h.get();
        if (!c) continue;  // an earlier receiver destroyed it
        received = true;
        OpResult r = Reflection::Call(c->TypeName(), e.functionName, c, e.argument);
        if (!r.ok)
            Log("Animator: event '" + e.functionName + "' on " + std::string(c->TypeName()) + " failed: " + r.error);
    }
    // insert reports true only for a new name, so this animator logs a missing operation once, not
    // on every loop.
    if (!received && missingReceivers_.insert(e.functionName).second)
        Log("Animator on '" + gameObject()->name + "': no component has the event operation '" + e.functionName + "'.");
}

// Fires the events of the current clip with from <= time < to (or <= to at the clip's end).
void Animator::FireEvents(float from, float to, bool closedEnd) {
    const AnimatorState* s = State();
    if (!s) return;
    const int state = state_;
    const auto controller = bound_;  // an event may swap the controller
    for (const AnimationEvent& e : s->clip.events) {
        // An event past the end is moved to it: 1.4 in a one-second clip fires at 1.0.
        float t = std::clamp(e.time, 0.0f, std::max(s->clip.length, 0.0f));
        // The open upper end makes a boundary event fire once: at 0.5, it is left out of 0 to 0.5
        // and taken by 0.5 to 1.
        if (t >= from && (t < to || (closedEnd && t <= to))) {
            Fire(e);
            // An event that jumped to another state ends this clip's run.
            if (!isActiveAndEnabled() || bound_ != controller || state_ != state) return;
        }
    }
}

void Animator::Advance(float dt) {
    const AnimatorState* s = State();
    if (!s) return;
    float len = s->clip.length;
    if (len <= 0.0f) {
        // A pose: its events all fire on its first frame.
        if (loops_ == 0 && time_ == 0.0f) {
            time_ = 0.0f;
            // loops_ doubles as the mark that the pose has fired; Enter clears it.
            loops_ = 1;
            FireEvents(0.0f, 0.0f, true);
        }
        return;
    }
    float step = dt * speed * s->speed;
    if (!(step > 0.0f)) return;  // time stands still (scale 0, speed 0 or negative)
    const int state = state_;
    if (!s->clip.loop) {
        if (time_ >= len) return;
        float to = std::min(time_ + step, len);
        float from = time_;
        // Stored before firing, so a jump made by an event, which sets time_ in Enter, is not
        // overwritten.
        time_ = to;
        FireEvents(from, to, to >= len);
        return;
    }
    float to = time_ + step;
    int plays = 0;
    // A one-second clip at 0.75 with a step of 0.5 reaches 1.25: it fires 0.75 to 1, wraps, and
    // the lines after the loop fire 0 to 0.25.
    while (to >= len && plays < kMaxPlaysPerFrame) {
        float from = time_;
        time_ = 0.0f;
        ++loops_;
        to -= len;
        ++plays;
        // [from, len]: an event at the very end fires before the clip wraps round.
        FireEvents(from, len, true);
        if (state_ != state) return;
    }
    // A 0.01 s clip with a step of 0.105 from its start plays eight times, leaves 0.025 and lands
    // at 0.005; loops_ rises by eight only.
    if (to >= len) to = std::fmod(to, len);  // the rest of a huge frame is skipped
    float from = time_;
    time_ = to;
    FireEvents(from, to, false);
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    int i = c.parameterIndex >= 0 ? c.parameterIndex : bound_->ParameterIndex(c.parameter);
    // A missing parameter fails the condition in every mode, IfNot included.
    if (i < 0 || i >= static_cast<int>(params_.size())) return false;
    const Param& p = params_[i];
    float v = p.type == AnimatorParameterType::Float ? p.f
              : p.type == AnimatorParameterType::Int ? static_cast<float>(p.i)
                                                     : (p.b ? 1.0f : 0.0f);
    switch (c.mode) {
        case ConditionMode::If:
            return p.b ||
                   (p.type != AnimatorParameterType::Bool && p.type != AnimatorParameterType::Trigger && v != 0.0f);
        case ConditionMode::IfNot:
            return !(p.b ||
                     (p.type != AnimatorParameterType::Bool && p.type != AnimatorParameterType::Trigger && v != 0.0f));
        case ConditionMode::Greater: return v > c.threshold;
        case ConditionMode::Less: return v < c.threshold;
        case ConditionMode::Equals: return v == c.threshold;
        case ConditionMode::NotEqual: return v != c.threshold;
    }
    return false;
}

bool Animator::TryTransitions() {
    auto consider = [&](int index) {
        const AnimatorTransition& t = bound_->transitions()[index];
        if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return false;
        // normalizedTime includes whole loops, so an exit time of 0.75 stays met after the first
        // pass of a looping clip.
        if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
        if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire every frame
        for (const AnimatorCondition& c : t.conditions)
            if (!ConditionHolds(c)) return false;
        // Triggers are cleared only after all conditions have held, so a refused transition leaves
        // them for a later one. ConditionHolds has already checked the indexes used here.
        for (const AnimatorCondition& c : t.conditions) {
            int i = c.parameterIndex >= 0 ? c.parameterIndex : bound_->ParameterIndex(c.parameter);
            if (params_[i].type == AnimatorParameterType::Trigger) params_[i].b = false;
        }
        Enter(t.to, 0.0f);
        return true;
    };
    // Any-state transitions go first, and within each list the first that qualifies wins.
    for (int i : bound_->anyStateTransitions())
        if (consider(i)) return true;
    for (int i : bound_->transitionsFrom(state_))
        if (consider(i)) return true;
    return false;
}

void Animator::Update() {
    if (!Bind() || !State()) return;
    const auto controller = bound_;
    // Time moves before the transitions are tested, so exit times see this frame's progress.
    Advance(Time::deltaTime());
    if (bound_ != controller || !State() || !isActiveAndEnabled()) return;
    TryTransitions();
}

REFLECT(Animator) {
    r.Field("speed", &Animator::speed);
    r.Getter<std::string>("state", [](Animator& a) { return a.currentStateName(); });
    r.Getter<float>("normalizedTime", [](Animator& a) { return a.normalizedTime(); });
    r.Getter<bool>("enabled", [](Animator& a) { return a.enabled(); });
    r.Op("SetTrigger", &Animator::SetTrigger);
    r.Op("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace engine
