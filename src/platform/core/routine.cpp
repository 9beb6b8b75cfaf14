/*
 * Drives coroutines by polling. Each co_await on a wait records its kind, deadline or condition
 * and current frame in the promise, then suspends. Begin runs a fresh routine to its first wait;
 * after that, Step resumes it once WaitOver agrees, going down through nested routines first.
 */
#include "platform/core/routine.h"

#include "platform/core/debug_assert.h"
#include "platform/core/time.h"

namespace engine {

using P = Routine::promise_type;

std::suspend_always P::await_transform(WaitForSeconds w) {
    wait = WaitKind::GameTime;
    until = Time::time() + w.seconds;
    sinceFrame = Time::frameCount();
    return {};
}

std::suspend_always P::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealTime;
    until = Time::unscaledTime() + w.seconds;
    sinceFrame = Time::frameCount();
    return {};
}

std::suspend_always P::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    sinceFrame = Time::frameCount();
    return {};
}

std::suspend_always P::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    sinceFrame = Time::frameCount();
    return {};
}

std::suspend_always P::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    sinceFrame = Time::frameCount();
    return {};
}

// Ownership of the nested frame passes to the awaiter, then to the parent's promise if the child
// has to wait.
P::ChildAwaiter P::await_transform(Routine&& nested) { return ChildAwaiter{this, nested.release()}; }

bool P::ChildAwaiter::await_ready() {
    if (!child) return true;
    ENGINE_ASSERT(!parent->child, "a routine awaits one nested routine at a time");
    if (Routine::Begin(child)) {  // finished without waiting: carry on at once
        child.destroy();
        return true;
    }
    parent->wait = WaitKind::None;
    parent->child = child;
    return false;
}

namespace {

// Only EndOfFrame can end in the frame it began; a zero-second wait begun in frame 10 resumes in
// frame 11's Update at the earliest.
bool WaitOver(P& p, Routine::Phase phase) {
    using K = Routine::WaitKind;
    if (p.wait == K::EndOfFrame) return phase == Routine::Phase::EndOfFrame;
    if (phase != Routine::Phase::Update) return false;
    if (Time::frameCount() <= p.sinceFrame) return false;
    switch (p.wait) {
        case K::None:
        case K::Frame: return true;
        // The small tolerance keeps rounding just below the deadline from costing another frame.
        case K::GameTime: return Time::time() + 1e-9 >= p.until;
        case K::RealTime: return Time::unscaledTime() + 1e-9 >= p.until;
        case K::Until: return !p.condition || p.condition();
        case K::EndOfFrame: return false;
    }
    return true;
}

}  // namespace

// Resuming a routine that has run to its end is undefined: every path here resumes only live ones.
bool Routine::Begin(Handle h) {
    ENGINE_ASSERT(!h.done(), "a finished routine is not resumed");
    h.resume();
    return h.done();
}

bool Routine::Step(Handle h, Phase phase) {
    P& p = h.promise();
    if (p.child) {
        if (!Step(p.child, phase)) return false;
        // Destroyed and cleared before the parent resumes, because the parent may at once await
        // another routine, and its promise's destructor destroys whatever child is still set.
        p.child.destroy();
        p.child = {};
        ENGINE_ASSERT(!h.done(), "a finished routine is not resumed");
        h.resume();  // the nested routine ended: the parent goes on in the same step
        return h.done();
    }
    if (!WaitOver(p, phase)) return false;
    // Reset before resuming, since the resumed body records its next wait in these same fields.
    p.wait = WaitKind::None;
    p.condition = nullptr;
    ENGINE_ASSERT(!h.done(), "a finished routine is not resumed");
    h.resume();
    return h.done();
}

}  // namespace engine
