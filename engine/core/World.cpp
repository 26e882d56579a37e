// The world: every live scene, the frame loop, and the lifecycle of objects,
// components and routines.
//
// Sections:
//   the world             hook guard, tree walk, the instance, reset, frame hooks
//   component lifecycle   creation, enabling, start, activation of trees
//   destruction           deferred and immediate destroy
//   routines              starting, stepping and dropping coroutines
//   frame                 one Step, phase by phase
//   scenes                loading at once and in the background, finding objects
//   SceneManager          the scene calls the game makes
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace engine {

// ---- the world ---------------------------------------------------------------

namespace {
const ProcessState::Registrar kResetWorld{ProcessState::Stage::Objects, [] { World::Reset(); }};
const ProcessState::Registrar kResetApplication{ProcessState::Stage::Run, [] { Application::Reset(); }};
// World::Reset keeps the scene registry, so a full process reset empties it through this separate
// entry.
const ProcessState::Registrar kResetScenes{ProcessState::Stage::Run, [] { World::Get().SceneRegistry().clear(); }};
// The hook lives in a function-local static, so it exists from the first call onward, whichever
// source file's static initialisers run first. An empty hook means nothing is made ahead.
SceneManager::LoadAhead& LoadAheadHook() {
    static SceneManager::LoadAhead hook;
    return hook;
}
const ProcessState::Registrar kResetLoadAhead{ProcessState::Stage::Run, [] { LoadAheadHook() = nullptr; }};
}  // namespace

namespace {
// Each component or frame hook runs through here, so that an exception ends only that call.
// Whatever the callee changed before throwing stays changed, which is why callers set their own
// flags before calling Guard rather than after.
template <class F>
void Guard(F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Exception]") + e.what());
    } catch (...) {
        Log::Error("[Exception]unknown");
    }
}

}  // namespace

void GuardHook(const std::function<void()>& fn) { Guard(fn); }

namespace {
// Pre-order walk over an object tree; the callback may not restructure it.
template <class F>
void Walk(Object* o, F&& f) {
    f(o);
    for (size_t i = 0; i < o->children().size(); ++i) Walk(o->children()[i].get(), f);
}
}  // namespace

World::World() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // No builder ever runs for the persistent scene, so it counts as loaded from the start.
    persistent_->loaded_ = true;
}

World& World::Get() {
    static World w;
    return w;
}

// Objects go first, while the queues and lists still work, because their OnDisable and OnDestroy
// hooks may call back into the world. Only then are the leftovers of those hooks dropped. The ids
// for hooks and routines are not restarted, so a handle kept from before the reset matches nothing
// new.
void World::Reset() {
    World& w = Get();
    w.DestroyAll();
    w.routines_.clear();
    w.hooks_.clear();
    w.hookDepth_ = 0;
    w.pendingAwake_.clear();
    w.startQueue_.clear();
    w.destroyQueue_.clear();
    w.destroyComponentQueue_.clear();
    w.updateList_.clear();
    w.pendingLoad_.reset();
    w.asyncLoad_.reset();
    w.batchDepth_ = 0;
    w.framesPaced_ = false;
    w.building_ = nullptr;
    w.activeName_.clear();
    w.inFrame_ = false;
    w.quitting_ = false;
    Time::Reset();
}

void World::DestroyAll() {
    // Roots are taken from the back until none is left, rather than iterated, because a destroy
    // hook may add or remove roots of the same scene.
    auto destroyScene = [this](Scene& s) {
        while (!s.roots_.empty()) DestroyNow(s.roots_.back().get());
    };
    for (auto& s : scenes_) destroyScene(*s);
    scenes_.clear();
    destroyScene(*persistent_);
}

Scene* World::activeScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> out;
    ForEachScene([&](Scene* s) { out.push_back(s); });
    return out;
}

// The scene being built wins, so that whatever a builder creates lands in its own scene. Otherwise
// the object goes to the active scene, which is the last one in the list.
Scene& World::SceneForNewObject() {
    if (building_) return *building_;
    if (scenes_.empty()) {
        // Objects made before any scene load (tests, app start) get one.
        scenes_.push_back(std::make_unique<Scene>("Untitled"));
        scenes_.back()->loaded_ = true;
        activeName_ = "Untitled";
    }
    return *scenes_.back();
}

int World::AddHook(FramePhase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(fn)});
    return id;
}
void World::RemoveHook(int id) {
    // A removed hook is only emptied here, because RunHooks may be walking the vector by index and
    // erasing would shift the entries after it. An unknown id changes nothing.
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;  // swept once no hook is running
    if (hookDepth_ == 0) std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}
void World::RunHooks(FramePhase phase) {
    // Index loop over the hooks present now: a hook may add hooks (they run
    // from the next frame) or remove any (swept below). No allocation.
    ++hookDepth_;
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count && i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        std::function<void()> fn = hooks_[i].fn;  // the vector may grow while it runs
        Guard(fn);
    }
    // Only the outermost run sweeps out emptied hooks; a nested run would otherwise shift entries
    // under the loop that is still going on outside it.
    if (--hookDepth_ == 0) std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

// ---- component lifecycle -------------------------------------------------

void World::Register(Component* c) {
    // A slot of -1 means the component is not in the update list, so registering twice is
    // harmless. Components with neither Update nor LateUpdate never enter the list and cost
    // nothing per frame.
    if (c->updateSlot_ >= 0 || !(c->hasUpdate_ || c->hasLateUpdate_)) return;
    c->updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(c);
}

void World::Unregister(Component* c) {
    if (c->updateSlot_ < 0) return;
    // The slot is set to null instead of being erased, so the indices stored in other components
    // stay right and a running RunUpdates just skips it. Step closes the gaps at the end of the
    // frame.
    updateList_[c->updateSlot_] = nullptr;
    c->updateSlot_ = -1;
    updateListDirty_ = true;
}

void World::Awaken(Component* c) {
    if (c->awoken_ || c->destroyQueued_) return;
    // The flag is set before the hook runs, so Awake is called once at most, even if it throws or
    // leads back here.
    c->awoken_ = true;
    Guard([c] { c->Awake(); });
}

// Does nothing unless the component is enabled, its object is active in the hierarchy and no
// OnEnable is still unanswered. enableCalled_ pairs the hooks: each OnDisable follows one
// OnEnable.
void World::Enable(Component* c) {
    if (c->enableCalled_ || !c->enabled_ || c->destroyQueued_) return;
    if (!c->object_->activeInHierarchy()) return;
    c->enableCalled_ = true;
    Register(c);
    // Start is owed once in a lifetime, while OnEnable may come many times. A component switched
    // off and on again before its Start is already queued and is not added a second time.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(Ref<Component>(c));
    }
    Guard([c] { c->OnEnable(); });
}

void World::Disable(Component* c) {
    // Without an earlier OnEnable there is nothing to undo, so callers may call this for
    // components that were never enabled.
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    Unregister(c);
    Guard([c] { c->OnDisable(); });
}

void World::OnComponentAttached(Component* c) {
    // Inside a batch nothing is checked yet, not even whether the object is active; WakeAll does
    // that when the outermost batch ends.
    if (batchDepth_ > 0) {
        pendingAwake_.push_back(Ref<Component>(c));
        return;
    }
    if (!c->object_->activeInHierarchy()) return;  // waits for activation
    Awaken(c);
    if (c->object_ && c->object_->activeInHierarchy()) Enable(c);
}

void World::OnEnabledChanged(Component* c) {
    ++Object::treeStamp_;
    // Before Awake the new value is merely stored: Enable reads enabled_ itself once the component
    // has been awakened.
    if (!c->object_ || !c->awoken_ || c->destroyQueued_) return;
    if (c->enabled_)
        Enable(c);
    else
        Disable(c);
}

// Updates the hierarchy flags of a subtree first (so every hook sees a
// consistent hierarchy) and returns the components of the objects whose
// flag changed to `nowActive`, in pre-order.
std::vector<Ref<Component>> World::FlipSubtree(Object* root, bool nowActive) {
    ++Object::treeStamp_;
    std::vector<Ref<Component>> comps;
    Walk(root, [&](Object* o) {
        bool before = o->activeInHierarchy_;
        o->UpdateActiveInHierarchy();
        // Only real changes count. If a root with an inactive child is activated, the root goes
        // from false to true and its components are returned, while the child stays false and its
        // components are left out.
        if (before != nowActive && o->activeInHierarchy_ == nowActive)
            for (auto& c : o->components_) comps.push_back(Ref<Component>(c.get()));
    });
    return comps;
}

// Each earlier hook may destroy or deactivate later entries, so every Ref and the hierarchy flag
// are checked at its turn. An entry skipped as inactive is picked up by ActivateTree later, and
// one listed twice is harmless, since Awaken and Enable check their own flags.
void World::WakeAll(const std::vector<Ref<Component>>& comps) {
    // Awake and OnEnable per component, in order.
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || !c->object_->activeInHierarchy()) continue;
        Awaken(c);
        // Awake may have destroyed its own component or switched its object off, so both are
        // checked again before enabling.
        if (r && c->object_->activeInHierarchy()) Enable(c);
    }
}

void World::EndBatch() {
    // Only the outermost end goes on: with a depth of 2 the first call leaves 1 and returns, the
    // second reaches 0 and wakes the components. A call without an open batch is ignored.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // The list is moved out first, because an Awake may open a batch of its own and fill
    // pendingAwake_ while this one is being worked through.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    WakeAll(pending);
}

void World::ActivateTree(Object* root) {
    auto comps = FlipSubtree(root, true);
    if (batchDepth_ > 0) {
        pendingAwake_.insert(pendingAwake_.end(), comps.begin(), comps.end());
        return;
    }
    WakeAll(comps);
}

void World::DeactivateTree(Object* root) {
    for (auto& r : FlipSubtree(root, false)) {
        if (Component* c = r.Get()) {
            StopRoutinesOf(c);  // routines end with their object's activity
            Disable(c);
        }
    }
}

// ---- destruction -------------------------------------------------------

void World::QueueDestroy(Object* o) {
    // The flag keeps an object from being queued twice. The object stays alive until RunDestroys,
    // so code still running in this frame can go on using it.
    if (o->destroyQueued_) return;
    o->destroyQueued_ = true;
    destroyQueue_.push_back(Ref<Object>(o));
}

void World::QueueDestroy(Component* c) {
    if (c->destroyQueued_) return;
    destroyComponentQueue_.push_back(Ref<Component>(c));
}

// Works in two passes over the subtree: every component is disabled before the first OnDestroy
// runs, so no OnDestroy meets a sibling that is still enabled from before. The Refs skip
// components that an earlier hook has already destroyed.
void World::DestroyComponentHooks(Object* root) {
    std::vector<Ref<Component>> comps;
    Walk(root, [&](Object* o) {
        o->destroyQueued_ = true;
        for (auto& c : o->components_) comps.push_back(Ref<Component>(c.get()));
    });
    for (auto& r : comps)
        if (Component* c = r.Get()) {
            StopRoutinesOf(c);
            if (c->object_->activeInHierarchy()) Disable(c);
        }
    for (auto& r : comps)
        if (Component* c = r.Get()) {
            Unregister(c);
            // A component that never had its Awake gets no OnDestroy either, and destroyed_ keeps
            // the hook from running twice if destruction is entered again from inside a hook.
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                Guard([c] { c->OnDestroy(); });
            }
            c->destroyQueued_ = true;
            c->object_->ComponentsChanged();
        }
}

void World::DestroyNow(Object* o) {
    Ref<Object> ref(o);
    DestroyComponentHooks(o);
    if (!ref) return;  // a hook destroyed it already
    auto& list = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
    if (it == list.end()) return;
    // The object is taken out of its parent's or scene's list before it is freed, so its
    // destructor runs while that list is already consistent, and erasing does not destroy it
    // halfway through.
    std::unique_ptr<Object> doomed = std::move(*it);
    list.erase(it);
    doomed.reset();
}

void World::DestroyNow(Component* c) {
    Ref<Component> ref(c);
    StopRoutinesOf(c);
    if (c->object_->activeInHierarchy()) Disable(c);
    // OnDisable may have destroyed the component, and so may OnDestroy below; after either, the
    // raw pointer may be used only if the Ref still holds.
    if (!ref) return;
    Unregister(c);
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        Guard([c] { c->OnDestroy(); });
    }
    if (!ref) return;
    Object* o = c->object_;
    auto it = std::find_if(o->components_.begin(), o->components_.end(),
                           [c](auto& p) { return p.get() == c; });
    if (it == o->components_.end()) return;
    std::unique_ptr<Component> doomed = std::move(*it);
    o->components_.erase(it);
    o->ComponentsChanged();
}

void World::RunDestroys() {
    // Destroy hooks may queue more destruction: loop until quiet.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // Both queues are moved to locals before their hooks run, so new requests go into the
        // emptied members and are handled in the next round. Components go before objects; a Ref
        // whose target died with something else is skipped.
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& r : comps)
            if (Component* c = r.Get()) DestroyNow(c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (Object* o = r.Get()) DestroyNow(o);
    }
}

void World::MoveToPersistent(Object* root) {
    if (root->scene_ == persistent_.get()) return;
    Scene* from = root->scene_;
    // Only roots can be moved: an object with a parent is not found in the scene's root list, and
    // the call then changes nothing.
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                           [root](auto& p) { return p.get() == root; });
    if (it == from->roots_.end()) return;
    auto moved = std::move(*it);
    from->roots_.erase(it);
    ++Object::treeStamp_;
    root->SetSceneRecursive(persistent_.get());
    persistent_->roots_.push_back(std::move(moved));
}

// ---- routines ------------------------------------------------------------

RoutineHandle World::StartRoutine(Component* owner, Routine r) {
    if (!owner || !r.valid() || !owner->object_ || !owner->object_->activeInHierarchy()) {
        // A component on an inactive object cannot start routines.
        if (owner && owner->object_)
            Log::Error("Coroutine couldn't be started because the the game object '" +
                       owner->object_->name + "' is inactive!");
        return {};
    }
    uint64_t id = nextRoutineId_++;
    Ref<Component> ownerRef(owner);
    r.Begin();
    if (r.done() || !ownerRef || !owner->object_->activeInHierarchy()) return {id};
    routines_.push_back({id, ownerRef, std::move(r)});
    return {id};
}

void World::StopRoutine(RoutineHandle h) {
    // Stopped entries are only marked, since the call may come from a routine that RunRoutines is
    // stepping right now. They are erased at the end of the next sweep.
    for (auto& e : routines_)
        if (e.id == h.id) e.stopped = true;
}

void World::StopRoutinesOf(const Component* owner) {
    for (auto& e : routines_)
        if (e.owner.Id() == owner->Id()) e.stopped = true;
}

size_t World::routineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (!e.stopped) ++n;
    return n;
}

void World::RunRoutines(RoutinePhase phase) {
    // Index loop: a routine may start others (they are appended and first
    // checked next frame) or stop any routine (marked, swept below).
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        if (routines_[i].stopped) continue;
        Component* owner = routines_[i].owner.Get();
        // A routine depends on its owner being alive and the owner's object being active.
        // Disabling just the component does not end it.
        if (!owner || !owner->object_->activeInHierarchy()) {
            routines_[i].stopped = true;
            continue;
        }
        // Step through a handle: the vector may grow while the routine runs.
        Routine::Handle h = routines_[i].routine.handle();
        bool finished = false;
        Guard([&] { finished = Routine::StepHandle(h, phase); });
        if (finished) routines_[i].stopped = true;
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped; });
}

// ---- frame ---------------------------------------------------------------

void World::RunStarts() {
    // The size is read again at each step, so components enabled by a Start in this loop get their
    // own Start in the same frame, before the first Update.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        if (!c) continue;
        // Cleared before the checks below: a component that is inactive now loses its place, and
        // its next Enable can queue it again.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled() || c->destroyQueued_) continue;
        c->started_ = true;
        Guard([c] { c->Start(); });
    }
    startQueue_.clear();
}

void World::RunUpdates(bool late) {
    // The count is fixed up front, so components registered by an Update wait for a later pass.
    // The list does not shrink meanwhile, because Unregister only empties slots.
    size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        // Components are registered when enabled, which can be before their Start has run;
        // started_ holds Update back until then.
        if (!c || !c->started_) continue;
        if (late) {
            if (c->hasLateUpdate_) Guard([c] { c->LateUpdate(); });
        } else if (c->hasUpdate_) {
            Guard([c] { c->Update(); });
        }
    }
}

void World::Step(float dt) {
    // While this is set, RequestLoad defers the swap to the end of the frame, so a component that
    // asks for a scene is not destroyed in the middle of its own hook.
    inFrame_ = true;
    Time::BeginFrame(dt);
    RunHooks(FramePhase::Input);
    RunStarts();
    RunUpdates(false);
    RunRoutines(RoutinePhase::Frame);
    RunHooks(FramePhase::Tweens);
    RunUpdates(true);
    RunHooks(FramePhase::Render);
    RunRoutines(RoutinePhase::EndOfFrame);
    RunHooks(FramePhase::EndOfFrame);
    RunDestroys();
    RunSceneLoads();
    // No update loop is running here, so the list can be closed up. Every slot is renumbered
    // afterwards: from A, null, B the entry B moves from slot 2 to 1, and a stale number would
    // make Unregister empty the wrong entry.
    if (updateListDirty_) {
        std::erase(updateList_, nullptr);
        for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = static_cast<int>(i);
        updateListDirty_ = false;
    }
    inFrame_ = false;
}

void World::ApplicationPause(bool paused) {
    // One pass over every awake component of an active object.
    auto comps = FindObjectsOfType<Component>(false);
    // The raw pointers become Refs before any hook runs, because one component's hook may destroy
    // another further down the list.
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    for (auto& r : refs)
        if (Component* c = r.Get(); c && c->awoken_) Guard([c, paused] { c->OnApplicationPause(paused); });
}

void World::ApplicationQuit() {
    quitting_ = true;
    auto comps = FindObjectsOfType<Component>(false);
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    for (auto& r : refs)
        if (Component* c = r.Get(); c && c->awoken_) Guard([c] { c->OnApplicationQuit(); });
}

// ---- scenes --------------------------------------------------------------

void World::RequestLoad(const std::string& name) {
    if (!registry_.count(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    // A plain load overrides an unfinished background load. The dropped operation is marked for
    // whoever still holds it and will never activate its scene.
    if (asyncLoad_ && !asyncLoad_->done_) {
        Log::Warning("Background load of scene '" + asyncLoad_->scene_ + "' dropped: '" + name +
                     "' was requested");
        asyncLoad_->dropped_ = true;
        asyncLoad_.reset();
    }
    if (!inFrame_) {
        SwapToScene(name);
        return;
    }
    // Asked again while it waits: the first request's making goes on.
    if (pendingLoad_ && pendingLoad_->scene == name) return;
    // A request for a different scene replaces the one that was waiting, so the last one asked for
    // in a frame wins.
    pendingLoad_ = PendingLoad{name, MadeAhead(name), 0};
}

std::shared_future<void> World::MadeAhead(const std::string& name) {
    std::shared_future<void> made;
    // With no hook set, or one that throws, the future stays invalid, which callers read as
    // nothing to wait for.
    if (const SceneManager::LoadAhead& ahead = LoadAheadHook()) Guard([&] { made = ahead(name); });
    return made;
}

void World::WaitFor(const std::shared_future<void>& made) {
    // Waiting on an invalid future is undefined, hence the check. wait() is used rather than
    // get(), so an exception stored in the future is not thrown into the frame loop.
    if (made.valid()) made.wait();
}

std::shared_ptr<AsyncOperation> World::RequestLoadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    if (!registry_.count(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        op->dropped_ = true;
        return op;
    }
    if (asyncLoad_ && !asyncLoad_->done_) {
        Log::Warning("Background load of scene '" + asyncLoad_->scene_ + "' dropped: '" + name +
                     "' was requested");
        asyncLoad_->dropped_ = true;
    }
    asyncLoad_ = op;
    op->ahead_ = MadeAhead(name);
    return op;
}

void World::RunSceneLoads() {
    if (pendingLoad_) {
        // With nothing being made the scene comes in at the end of this frame.
        if (const std::shared_future<void>& ahead = pendingLoad_->ahead; ahead.valid()) {
            const int frames = ++pendingLoad_->frames;
            // The first pass counts as frame 1. Below kPlainLoadFrames the load always waits. From
            // then on, unpaced frames go straight to the blocking wait below, while paced ones
            // keep passing until the future is ready or kPlainLoadMostFrames is reached.
            if (frames < SceneManager::kPlainLoadFrames) return;
            if (framesPaced_ && frames < SceneManager::kPlainLoadMostFrames &&
                ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return;
        }
        PendingLoad load = std::move(*pendingLoad_);
        // Cleared before the swap, so that a load requested by the new scene's own hooks is kept
        // for a later frame instead of being wiped here.
        pendingLoad_.reset();
        WaitFor(load.ahead);
        SwapToScene(load.scene);
        return;
    }
    if (!asyncLoad_) return;
    auto op = asyncLoad_;
    // Reading the scene takes a few frames; then it waits for activation.
    constexpr int kLoadFrames = 3;
    if (op->framesLoaded_ < kLoadFrames) {
        ++op->framesLoaded_;
        // Progress goes 0.3, 0.6, 0.9 over three frames. The last step uses the literal, so that a
        // comparison with 0.9f is exact and free of rounding.
        op->progress_ = op->framesLoaded_ >= kLoadFrames ? 0.9f : 0.9f * op->framesLoaded_ / kLoadFrames;
        return;
    }
    if (!op->allowSceneActivation) return;  // held at exactly 0.9
    asyncLoad_.reset();
    WaitFor(op->ahead_);
    op->ahead_ = {};
    SwapToScene(op->scene_);
    op->progress_ = 1.0f;
    // Set only after the swap, so anything that waits for done_ finds the new scene built and
    // awake.
    op->done_ = true;
}

void World::SwapToScene(std::string name) {
    auto it = registry_.find(name);
    if (it == registry_.end()) return;
    // The builder is copied, so it stays alive even if a hook or the builder itself changes the
    // registry while it runs.
    SceneBuilder builder = it->second;
    // The old scenes go first, so the new scene's managers start clean.
    for (auto& s : scenes_)
        while (!s->roots_.empty()) DestroyNow(s->roots_.back().get());
    scenes_.clear();
    auto scene = std::make_unique<Scene>(name);
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    activeName_ = name;
    building_ = raw;
    // The batch holds back Awake and OnEnable until the builder has finished, so components can
    // find each other whatever order they were made in. Guard makes sure that building_ is cleared
    // and the batch closed even if the builder throws.
    BeginBatch();
    Guard([&] { builder(*raw); });
    building_ = nullptr;
    ++Object::treeStamp_;
    EndBatch();
    raw->loaded_ = true;
    RunHooks(FramePhase::SceneChange);
}

std::vector<Object*> World::FindObjectsByPath(std::string_view suffix, bool includeInactive) const {
    std::vector<std::string_view> want;
    // The bound includes suffix.size(), so the last segment is taken too: "a/b" gives "a" from 0
    // and "b" from 2, then start becomes 4 and the loop ends. An empty suffix gives one empty
    // segment.
    for (size_t start = 0; start <= suffix.size();) {
        size_t slash = suffix.find('/', start);
        if (slash == std::string_view::npos) slash = suffix.size();
        want.push_back(suffix.substr(start, slash - start));
        start = slash + 1;
    }
    std::vector<Object*> out;
    for (Scene* s : Scenes())
        for (auto& r : s->roots())
            Walk(r.get(), [&](Object* o) {
                if (!includeInactive && !o->activeInHierarchy()) return;
                const Object* cur = o;
                // Segments are compared from the last one upwards: for "a/b" the object must be
                // named "b" and its parent "a". Ancestors above that are not looked at, so the
                // path may begin at any depth.
                for (size_t i = want.size(); i-- > 0;) {
                    if (!cur || cur->name != want[i]) return;
                    cur = cur->parent();
                }
                out.push_back(o);
            });
    return out;
}

// ---- SceneManager ----------------------------------------------------------

Scene::~Scene() = default;

Object* Scene::FindRoot(std::string_view n) const {
    for (auto& r : roots_)
        if (r->name == n) return r.get();
    return nullptr;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    World::Get().SceneRegistry()[name] = std::move(builder);
}
bool SceneManager::Exists(const std::string& name) { return World::Get().SceneRegistry().count(name) > 0; }
std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& [n, b] : World::Get().SceneRegistry()) out.push_back(n);
    return out;
}
void SceneManager::LoadScene(const std::string& name) { World::Get().RequestLoad(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return World::Get().RequestLoadAsync(name);
}
void SceneManager::SetLoadAhead(LoadAhead ahead) { LoadAheadHook() = std::move(ahead); }
void SceneManager::SetFramesPaced(bool paced) { World::Get().SetFramesPaced(paced); }
bool SceneManager::FramesPaced() { return World::Get().framesPaced(); }
Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }
const std::string& SceneManager::ActiveSceneName() {
    // The function returns a reference, so the empty name needs storage that outlives the call
    // when there is no active scene.
    static const std::string none;
    Scene* s = World::Get().activeScene();
    return s ? s->name() : none;
}

}  // namespace engine
