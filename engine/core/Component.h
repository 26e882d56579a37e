// Base of all behaviour. The world calls the hooks in this order: Awake when
// the component is created on an active object (or when its object is first
// activated), OnEnable, Start before its first Update, then Update and
// LateUpdate every frame; OnDisable and OnDestroy on the way out.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    Object* gameObject() const { return object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component; it runs at once up to its
    // first wait and ends silently if the component or its object goes away.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    // The object moved to another parent, or its parent gained or lost a
    // component: what was worked out from the parent (a rectangle inside the
    // parent's) is stale. Called at once, also inside a batch.
    virtual void OnParentChanged() {}

    // Lifecycle state, for the world and for tests.
    bool awakeCalled() const { return awoken_; }
    bool startCalled() const { return started_; }

private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;  // OnDestroy ran
    int updateSlot_ = -1;     // index in the world's update list
    // Which per-frame hooks its class has: a component with neither stays
    // off the world's update list, so the frame calls no empty hooks.
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
};

}  // namespace engine
