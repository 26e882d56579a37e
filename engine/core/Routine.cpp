/*
 * Decides when a suspended coroutine goes on. An awaiter records its wait in the promise, and a
 * later Step tests that wait and resumes the handle once it is over. Awaiting another routine
 * records a Child wait, and StepHandle follows such waits down to the innermost routine.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception to sort it by type. It is swallowed after logging, so the
        // routine then counts as done and a parent awaiting it carries on.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("[Exception]") + e.what());
    } catch (...) {
        Log::Error("[Exception]unknown");
    }
}

namespace {
bool Ready(const RoutineWait& w, RoutinePhase phase) {
    using K = RoutineWait::Kind;
    if (w.kind == K::EndOfFrame) return phase == RoutinePhase::EndOfFrame;
    if (phase != RoutinePhase::Frame) return false;
    // Every wait lasts at least until the next frame.
    if (w.kind != K::None && Time::frameCount() <= w.frame) return false;
    switch (w.kind) {
        case K::None:
        case K::NextFrame: return true;
        // The small slack keeps rounding in the summed frame times from delaying the wake-up by a
        // frame.
        case K::Seconds: return Time::timeAsDouble() >= w.target - 1e-9;
        case K::RealSeconds: return Time::realtimeAsDouble() >= w.target - 1e-9;
        case K::Until: return w.predicate();
        case K::While: return !w.predicate();
        default: return false;
    }
}

}  // namespace

bool Routine::StepHandle(Handle h, RoutinePhase phase) {
    if (h.done()) return true;
    auto& w = h.promise().wait;
    if (w.kind == RoutineWait::Kind::Child) {
        auto child = Routine::Handle::from_address(w.child.address());
        if (!StepHandle(child, phase)) return false;
        w = {};  // nested routine finished: carry on this frame
    } else if (!Ready(w, phase)) {
        return false;
    }
    h.resume();
    return h.done();
}

bool Routine::Step(RoutinePhase phase) {
    if (!h_) return true;
    return StepHandle(h_, phase);
}

void Routine::Begin() {
    if (h_ && !h_.done()) h_.resume();
}

bool Routine::await_suspend(Handle parent) {
    h_.resume();  // the nested routine runs at once up to its first wait
    // Returning false resumes the parent at once, so a nested routine that meets no wait costs no
    // frame.
    if (h_.done()) return false;
    auto& w = parent.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::Child;
    w.child = h_;
    return true;
}

}  // namespace engine
