// Delayed and conditional calls run by a component: the wait ends silently
// when the component's object is destroyed or deactivated first. With
// isUseMainThread the wait runs on a runner that outlives scenes instead.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ActorExtensions {
public:
    using Action = std::function<void()>;

    static engine::RoutineHandle ActionWaitTime(engine::Component* mono, float time, Action action,
                                                bool isUseMainThread = false);
    static engine::RoutineHandle ActionWaitRealTime(engine::Component* mono, float time, Action action,
                                                    bool isUseMainThread = false);
    // `func` is checked once per frame from the next frame on; the action
    // never runs inside this call.
    static engine::RoutineHandle ActionWaitUntil(engine::Component* mono, std::function<bool()> func,
                                                 Action action, bool isUseMainThread = false);
    static engine::RoutineHandle ActionWaitForEndOfFrame(engine::Component* mono, Action action,
                                                         bool isUseMainThread = false);

    static engine::Routine DoAction(float time, Action action);
    static engine::Routine DoActionRealtime(float time, Action action);
    static engine::Routine DoActionWaitUntil(std::function<bool()> func, Action action);
    static engine::Routine DoActionWaitForEndOfFrame(Action action);
};

// The runner behind isUseMainThread: one object that survives scene loads.
class GlobalRoutineRunner : public engine::Component {
public:
    static GlobalRoutineRunner* Get();
};
