/*
 * Turns a delay or a condition, plus an action, into a coroutine. The public calls first pick the
 * component that will run it, then start a routine that waits and finally calls the action if
 * there is one. The choice of runner decides how long a wait can live: as long as the caller's
 * component, or across scene loads.
 */
#include "game/core/ActorExtensions.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace {
// With isUseMainThread set, mono is ignored and may be null.
engine::Component* Runner(engine::Component* mono, bool isUseMainThread) {
    return isUseMainThread ? GlobalRoutineRunner::Get() : mono;
}
// A null runner gives an empty handle, and the routine is not started on any component.
engine::RoutineHandle Start(engine::Component* runner, engine::Routine r) {
    return runner ? runner->StartCoroutine(std::move(r)) : engine::RoutineHandle{};
}
}  // namespace

GlobalRoutineRunner* GlobalRoutineRunner::Get() {
    static engine::Ref<GlobalRoutineRunner> runner;
    // The Ref is tested at every call, so a destroyed runner is replaced by a new one.
    if (!runner) {
        engine::Object* o = engine::Object::Create("[GlobalRoutineRunner]");
        engine::DontDestroyOnLoad(o);
        runner = o->AddComponent<GlobalRoutineRunner>();
    }
    return runner.Get();
}

engine::RoutineHandle ActorExtensions::ActionWaitTime(engine::Component* mono, float time, Action action,
                                                      bool isUseMainThread) {
    return Start(Runner(mono, isUseMainThread), DoAction(time, std::move(action)));
}
engine::RoutineHandle ActorExtensions::ActionWaitRealTime(engine::Component* mono, float time, Action action,
                                                          bool isUseMainThread) {
    return Start(Runner(mono, isUseMainThread), DoActionRealtime(time, std::move(action)));
}
engine::RoutineHandle ActorExtensions::ActionWaitUntil(engine::Component* mono, std::function<bool()> func,
                                                       Action action, bool isUseMainThread) {
    return Start(Runner(mono, isUseMainThread), DoActionWaitUntil(std::move(func), std::move(action)));
}
engine::RoutineHandle ActorExtensions::ActionWaitForEndOfFrame(engine::Component* mono, Action action,
                                                               bool isUseMainThread) {
    return Start(Runner(mono, isUseMainThread), DoActionWaitForEndOfFrame(std::move(action)));
}

// Parameters are taken by value because the coroutine outlives the call that made it; a reference
// could dangle after the wait.
engine::Routine ActorExtensions::DoAction(float time, Action action) {
    co_await engine::Wait::Seconds(time);
    if (action) action();
}
engine::Routine ActorExtensions::DoActionRealtime(float time, Action action) {
    co_await engine::Wait::RealSeconds(time);
    if (action) action();
}
// An empty func counts as a condition already met: the loop waits one frame and the action runs.
engine::Routine ActorExtensions::DoActionWaitUntil(std::function<bool()> func, Action action) {
    // Checked once per frame from the next frame on (the predicate is a
    // std::function, which Wait::Until does not take; see Routine.h).
    do {
        co_await engine::Wait::NextFrame();
    } while (func && !func());
    if (action) action();
}
engine::Routine ActorExtensions::DoActionWaitForEndOfFrame(Action action) {
    co_await engine::Wait::EndOfFrame();
    if (action) action();
}
