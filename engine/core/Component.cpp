/*
 * Forwards routines and enable changes to the World singleton and answers the rest from the owning
 * object, which transform() and name() require, while isActiveAndEnabled() gives false without
 * one.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    if (object_) World::Get().StopRoutinesOf(this);
}

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Told after the flag has changed, so isActiveAndEnabled() already reflects the new state.
    World::Get().OnEnabledChanged(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return World::Get().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { World::Get().StopRoutine(handle); }
void Component::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }

}  // namespace engine
