// Routines: C++20 coroutines owned by a component and resumed by the world
// on later frames.
//
//   Routine Blink() {
//       co_await Wait::Seconds(0.5f);
//       co_await Wait::Until([this] { return ready; });
//       co_await OtherRoutine();   // runs the nested routine to its end
//   }
//   StartCoroutine(Blink());
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

enum class RoutinePhase { Frame, EndOfFrame };

struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, While, EndOfFrame, Child };
    Kind kind = Kind::None;
    int frame = 0;        // frame on which the wait began
    double target = 0;    // clock value for the two second waits
    std::function<bool()> predicate;
    std::coroutine_handle<> child;  // nested routine being awaited
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> self() {
            return std::coroutine_handle<promise_type>::from_promise(*this);
        }
        Routine get_return_object() { return Routine(self()); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // Resumes if the current wait is over; returns true once finished.
    bool Step(RoutinePhase phase);
    // Same, for a handle owned elsewhere.
    static bool StepHandle(Handle h, RoutinePhase phase);
    // Runs up to the first wait (or to the end).
    void Begin();

    // Awaiting a routine inside a routine runs it to its end first.
    bool await_ready() const noexcept { return done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// The waits share one shape: record what to wait for in the promise.
template <class Fill>
struct WaitAwaiter {
    Fill fill;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { fill(h.promise().wait); }
    void await_resume() const noexcept {}
};
template <class Fill>
WaitAwaiter<Fill> MakeWait(Fill f) { return {std::move(f)}; }

// Holds the predicate by value (trivially copyable, so any copy the compiler
// makes of this temporary is harmless) and hands the promise its own copy.
template <class P>
struct PredicateWait {
    P predicate;
    RoutineWait::Kind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail


}  // namespace engine

#include "engine/core/Time.h"

namespace engine::detail {
template <class P>
void PredicateWait<P>::await_suspend(Routine::Handle h) {
    RoutineWait& w = h.promise().wait;
    w = {};
    w.kind = kind;
    w.frame = Time::frameCount();
    w.predicate = predicate;
}
}  // namespace engine::detail

namespace engine::Wait {
// Game seconds (stand still while the time scale is 0).
inline auto Seconds(float seconds) {
    return detail::MakeWait([seconds](RoutineWait& w) {
        w = {};
        w.kind = RoutineWait::Kind::Seconds;
        w.frame = Time::frameCount();
        w.target = Time::timeAsDouble() + seconds;
    });
}
// Real seconds, whatever the time scale.
inline auto RealSeconds(float seconds) {
    return detail::MakeWait([seconds](RoutineWait& w) {
        w = {};
        w.kind = RoutineWait::Kind::RealSeconds;
        w.frame = Time::frameCount();
        w.target = Time::realtimeAsDouble() + seconds;
    });
}
// Until / While check their predicate once per frame from the next frame on.
//
// The predicate must be trivially copyable: capture pointers and plain
// values only (`[this]`, `[p = op.get()]`), never owners such as
// shared_ptr or std::string. GCC 12 may copy the temporaries of a co_await
// expression bit for bit and destroy both copies, so an owning capture would
// be released twice. The check below turns that mistake into a compile error.
template <class F>
auto Until(F&& predicate) {
    using P = std::decay_t<F>;
    static_assert(std::is_trivially_copyable_v<P>,
                  "Wait::Until: capture only pointers and plain values (see Routine.h)");
    return detail::PredicateWait<P>{std::forward<F>(predicate), RoutineWait::Kind::Until};
}
template <class F>
auto While(F&& predicate) {
    using P = std::decay_t<F>;
    static_assert(std::is_trivially_copyable_v<P>,
                  "Wait::While: capture only pointers and plain values (see Routine.h)");
    return detail::PredicateWait<P>{std::forward<F>(predicate), RoutineWait::Kind::While};
}
inline auto NextFrame() {
    return detail::MakeWait([](RoutineWait& w) {
        w = {};
        w.kind = RoutineWait::Kind::NextFrame;
        w.frame = Time::frameCount();
    });
}
inline auto EndOfFrame() {
    return detail::MakeWait([](RoutineWait& w) {
        w = {};
        w.kind = RoutineWait::Kind::EndOfFrame;
        w.frame = Time::frameCount();
    });
}
}  // namespace engine::Wait
