/*
 * Implements the component side of enabling, delayed calls and coroutines. The queues belong to
 * the World: methods here add, mark or remove entries tagged with this component as owner, so most
 * of them need an owning object.
 */
#include "platform/core/component.h"

#include "platform/core/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform; }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy() && alive(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) object_->world()->Touch();
    // The flag changes even on an inactive object, but the world is told of the change only when
    // the object is active.
    if (object_ && object_->activeInHierarchy()) object_->world()->EnableChanged(this, on);
}

// The base versions mean "not overridden": the first call takes the component off that list.
void Component::FixedUpdate() {
    // An override must not call this base version, or it would clear its own flag and stop being
    // ticked.
    ticksFixed_ = false;
    object_->world()->listsDirty_ = true;
}
void Component::Update() {
    ticksUpdate_ = false;
    object_->world()->listsDirty_ = true;
}
void Component::LateUpdate() {
    ticksLate_ = false;
    object_->world()->listsDirty_ = true;
}

void Component::InvokeFn(std::function<void()> fn, float delaySeconds, std::string key) {
    World& w = *object_->world();
    w.timers_.push_back(
        {w.time_.time + delaySeconds, w.timerSeq_++, Handle<Component>(this), std::move(fn), std::move(key)});
    w.timers_.back().addedFrame = w.time_.frameCount;
}

void Component::CancelInvokeKey(const std::string& key) {
    auto& timers = object_->world()->timers_;
    // Both owner and key must match, as other components of the same class use equal keys.
    std::erase_if(timers, [&](const World::Timer& t) { return t.owner.get() == this && t.key == key; });
}

bool Component::IsInvokingKey(const std::string& key) const {
    for (const auto& t : object_->world()->timers_)
        if (t.owner.get() == this && t.key == key) return true;
    return false;
}

void Component::CancelInvoke() {
    auto& timers = object_->world()->timers_;
    std::erase_if(timers, [&](const World::Timer& t) { return t.owner.get() == this; });
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // The handle is now owned here, so each early exit below must destroy it unless it is empty.
    Routine::Handle h = routine.release();
    if (!h || !object_) return {};
    if (!isActiveAndEnabled()) {  // an inactive object cannot run routines
        h.destroy();
        return {};
    }
    // A true result means that nothing is left to resume, so the routine is never queued.
    if (Routine::Begin(h)) {
        h.destroy();
        return {};
    }
    World& w = *object_->world();
    uint64_t id = ++w.routineSeq_;
    w.routines_.push_back({id, Handle<Component>(this), h});
    return RoutineHandle{id};
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    // Only marks the entry; it is neither erased nor destroyed here.
    for (auto& r : object_->world()->routines_)
        if (r.id == routine.id && r.owner.get() == this) r.stopped = true;
}

void Component::StopAllCoroutines() {
    for (auto& r : object_->world()->routines_)
        if (r.owner.get() == this) r.stopped = true;
}

}  // namespace engine
