// A scene object: a name, an active flag, a transform, its children and its
// components. Objects are owned by their parent (roots by their scene) and
// referred to elsewhere through Ref<Object>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class Object final : public Trackable {
public:
    // Creates an object under `parent`, or at the root of the scene being
    // built (else the active scene) when parent is null.
    static Object* Create(std::string name, Object* parent = nullptr);
    ~Object() override;

    std::string name;
    int layer = 0;
    std::string tag;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component; outside a batch (scene building, template
    // instantiation) its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->hasUpdate_ = !kInheritsUpdate<T>;
        raw->hasLateUpdate_ = !kInheritsLateUpdate<T>;
        Attach(std::move(c));
        return raw;
    }
    // Lookups by type remember their answer until the object's components
    // change, so the frame's repeated lookups cost a compare each.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Lookup<T>().first);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    // Calls f(T*) for each component of type T, in order, allocating nothing.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        const Found found = Lookup<T>();  // a copy: f may look up more
        if (!found.several) {
            if (found.first) f(static_cast<T*>(found.first));
            return;
        }
        for (auto& c : components_)
            if (!c->destroyQueued_)
                if (auto* t = dynamic_cast<T*>(c.get())) f(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponentInChildren<T>([&](T* t) { out.push_back(t); }, includeInactive);
        return out;
    }
    // Calls f(T*) for this object's and its descendants' components of type T,
    // depth first, allocating nothing.
    template <class T, class F>
    void ForEachComponentInChildren(F&& f, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        ForEachComponent<T>(f);
        for (auto& ch : children_) ch->ForEachComponentInChildren<T>(f, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Slash-separated path of names from the scene root.
    std::string Path() const;
    // Child (or deeper, "a/b/c") by name.
    Object* Find(std::string_view path) const;

    // Marked for destruction at the end of the frame.
    bool destroyQueued() const { return destroyQueued_; }

    // Moves on whenever anything a walk of the active objects meets may have
    // changed: an object made, a component gained, lost or switched on or
    // off, a parent, a sibling order, an activation, a scene. Caches of what
    // such a walk finds (the frame's drawables, the root canvases) can then
    // tell they are stale.
    static uint64_t TreeStamp() { return treeStamp_; }

private:
    // The hook's name resolves to Component's own (empty) hook: no class on
    // the way down declares it. Anything unclear (a hidden or ambiguous
    // name) counts as declared.
    template <class T>
    static constexpr bool kInheritsUpdate =
        requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
    template <class T>
    static constexpr bool kInheritsLateUpdate =
        requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
    template <class T>
    static inline char typeKey_ = 0;  // its address names the type
    struct Found {
        const void* key;
        void* first;   // the first live T, or null
        bool several;  // more than one: callers walk the list
    };
    template <class T>
    const Found& Lookup() const {
        const void* key = &typeKey_<T>;
        for (const Found& f : found_)
            if (f.key == key) return f;
        Found f{key, nullptr, false};
        for (auto& c : components_)
            if (!c->destroyQueued_)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    if (f.first) {
                        f.several = true;
                        break;
                    }
                    f.first = t;
                }
        found_.push_back(f);
        return found_.back();
    }
    // The components changed: forget the remembered lookups, and tell the
    // children (unless the whole subtree is on its way out).
    void ComponentsChanged() {
        found_.clear();
        ++treeStamp_;
        if (!destroyQueued_)
            for (auto& ch : children_) ch->ParentChanged();
    }
    void ParentChanged();

    friend class Transform;
    friend class Scene;
    friend class World;
    explicit Object(std::string n);

    void Attach(std::unique_ptr<Component> c);
    void Reparent(Object* newParent);
    int SiblingIndex() const;
    void MoveToSiblingIndex(int index);
    void SetSceneRecursive(Scene* s);
    void UpdateActiveInHierarchy();

    Transform transform_{this};
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Found> found_;
    static inline uint64_t treeStamp_ = 1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when attached to a scene or parent
    bool destroyQueued_ = false;
};

// Destroys an object (with its children) or a component at the end of the
// frame; DestroyImmediate does it now.
void Destroy(Object* o);
void Destroy(Component* c);
void DestroyImmediate(Object* o);
void DestroyImmediate(Component* c);
// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(Object* o);

}  // namespace engine
