// The frame loop and everything it drives: scenes, component hooks,
// routines, deferred destruction and scene loads. One world per process;
// tests call World::Reset() between cases.
//
// Frame order: input hooks -> Start of new components -> Update -> routines
// -> tween hooks -> LateUpdate -> render hooks -> end-of-frame routines ->
// deferred destruction -> scene loads.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

// SceneChange is not part of every frame: its hooks run once a scene load has
// replaced the old scenes and built the new one (caches drop what only the
// old scene used).
enum class FramePhase { Input, Tweens, Render, EndOfFrame, SceneChange, Count };

class World {
public:
    static World& Get();
    // Destroys every scene (hooks run), drops routines, hooks, pending loads
    // and resets the clock. Registered scenes stay.
    static void Reset();

    // Runs one frame of `dt` real seconds.
    void Step(float dt);
    bool inFrame() const { return inFrame_; }

    // Extra work the frame loop runs at a fixed point of each frame (the tween
    // library, input dispatch, the renderer). Returns an id for RemoveHook.
    int AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(int id);

    // Batches defer Awake/OnEnable of components created inside them until
    // the outermost batch ends (scene building, template copies), so that
    // components can find each other before their creation hooks run.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    void ApplicationPause(bool paused);
    void ApplicationQuit();
    bool isQuitting() const { return quitting_; }

    Scene* activeScene() const;
    Scene* persistentScene() const { return persistent_.get(); }
    Scene* buildingScene() const { return building_; }
    // Every scene whose objects are alive, the persistent one last.
    std::vector<Scene*> Scenes() const;
    // Calls f(Scene*) for each of Scenes(), allocating nothing.
    template <class F>
    void ForEachScene(F&& f) const {
        if (building_) f(building_);
        for (auto& s : scenes_)
            if (s.get() != building_) f(s.get());
        f(persistent_.get());
    }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : Scenes())
            for (auto& r : s->roots())
                if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObjectOfType<T>([&](T* t) { out.push_back(t); }, includeInactive);
        return out;
    }
    // Calls f(T*) for each of FindObjectsOfType<T>(), allocating nothing;
    // f must not add or remove objects.
    template <class T, class F>
    void ForEachObjectOfType(F&& f, bool includeInactive = false) const {
        ForEachScene([&](Scene* s) {
            for (auto& r : s->roots()) r->template ForEachComponentInChildren<T>(f, includeInactive);
        });
    }
    // Active object whose path ends with `pathSuffix` (segments matched whole).
    std::vector<Object*> FindObjectsByPath(std::string_view pathSuffix, bool includeInactive = false) const;

    // Internals used by Object, Component and SceneManager.
    void OnComponentAttached(Component* c);
    void OnEnabledChanged(Component* c);
    void ActivateTree(Object* o);    // hierarchy turned active
    void DeactivateTree(Object* o);  // hierarchy turned inactive
    void QueueDestroy(Object* o);
    void QueueDestroy(Component* c);
    void DestroyNow(Object* o);
    void DestroyNow(Component* c);
    void MoveToPersistent(Object* root);
    Scene& SceneForNewObject();
    RoutineHandle StartRoutine(Component* owner, Routine r);
    void StopRoutine(RoutineHandle h);
    void StopRoutinesOf(const Component* owner);
    void RequestLoad(const std::string& name);
    void SetFramesPaced(bool paced) { framesPaced_ = paced; }
    bool framesPaced() const { return framesPaced_; }
    std::shared_ptr<AsyncOperation> RequestLoadAsync(const std::string& name);
    std::map<std::string, SceneBuilder>& SceneRegistry() { return registry_; }
    size_t routineCount() const;

private:
    World();
    void RunStarts();
    void RunUpdates(bool late);
    void RunRoutines(RoutinePhase phase);
    void RunHooks(FramePhase phase);
    void RunDestroys();
    void RunSceneLoads();
    void SwapToScene(std::string name);
    // What the load-ahead hook makes for the scene (an invalid future: nothing).
    static std::shared_future<void> MadeAhead(const std::string& name);
    static void WaitFor(const std::shared_future<void>& made);
    void Awaken(Component* c);
    void WakeAll(const std::vector<Ref<Component>>& comps);
    static std::vector<Ref<Component>> FlipSubtree(Object* root, bool nowActive);
    void Enable(Component* c);
    void Disable(Component* c);
    void Register(Component* c);
    void Unregister(Component* c);
    void DestroyComponentHooks(Object* o);
    void DestroyAll();

    struct RoutineEntry {
        uint64_t id;
        Ref<Component> owner;
        Routine routine;
        bool stopped = false;
    };
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    int batchDepth_ = 0;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Component*> updateList_;
    bool updateListDirty_ = false;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    std::vector<RoutineEntry> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    int hookDepth_ = 0;
    // A plain load waiting for what is being made for its scene.
    struct PendingLoad {
        std::string scene;
        std::shared_future<void> ahead;
        int frames = 0;
    };
    std::optional<PendingLoad> pendingLoad_;
    std::shared_ptr<AsyncOperation> asyncLoad_;
    std::map<std::string, SceneBuilder> registry_;
    std::string activeName_;
    bool inFrame_ = false;
    bool quitting_ = false;
    bool framesPaced_ = false;
};

// Shorthands.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Get().FindObjectsOfType<T>(includeInactive);
}

// Runs `fn` (a component hook) and turns an escaping exception into a log
// line, so one faulty component never stops the frame loop.
void GuardHook(const std::function<void()>& fn);

}  // namespace engine
