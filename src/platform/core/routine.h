// Routines: C++20 coroutines that wait on game time, real time or frames.
//
//     Routine NPCSpawner::InstantiateBoss() {
//         ...
//         co_await WaitForSeconds{8.0f};
//         ...
//     }
//     StartCoroutine(InstantiateBoss());
//
// A routine belongs to the component that started it and ends with it. Waits on game time
// stand still while the time scale is 0. A wait always lasts at least until the next frame,
// except EndOfFrame, which resumes after this frame's late update.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// An older standard library (the web build's) has the same machinery under experimental/.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, GameTime, RealTime, Frame, EndOfFrame, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;       // game or real seconds, for the timed waits
        uint64_t sinceFrame = 0;  // the frame the wait began in
        std::function<bool()> condition;
        Handle child;  // a nested routine being awaited, owned here

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil w);

        struct ChildAwaiter {
            promise_type* parent;
            Handle child;
            bool await_ready();
            void await_suspend(Handle) noexcept {}
            void await_resume() noexcept {}
        };
        ChildAwaiter await_transform(Routine&& nested);

        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    enum class Phase { Update, EndOfFrame };
    // Resumes the routine (or the nested routine it waits on) if its wait is over in this
    // phase; returns true when the routine has finished.
    static bool Step(Handle h, Phase phase);
    // Runs a fresh routine up to its first wait; true when it already finished.
    static bool Begin(Handle h);

private:
    Handle h_;
};

// Identifies a started routine so that it can be stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
