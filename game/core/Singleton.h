// Singletons that create their own object on first use and, by default,
// survive scene changes. Creation is guarded by a per-type lock.
#pragma once

#include <exception>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "game/core/ResourceAttribute.h"
#include "game/core/TypeName.h"

namespace Pylo::Runtime {

// Gives each type T one shared component, found in the scene or created on the first call to
// Instance(). A new one comes from an object template when T names one and from an empty object
// otherwise; it is then named, parented and passed to Init(). The statics exist separately for
// each T, so one type's lock, instance and quit flag do not affect another's.
template <class T>
class Singleton : public engine::Component {
public:
    static constexpr const char* PREF_NAME = "[Singleton]";

    // Asks without creating, unlike Instance().
    static bool IsAvailable() { return static_cast<bool>(_instance); }

    static T* Instance() {
        (void)&resetStatics_;  // instantiates the reset for every singleton in use
        const std::string fullName = game::FullTypeName<T>();
        // This only warns; the call still goes on to return or create an instance.
        if (_applicationIsQuitting)
            engine::Log::Warning("[Singleton] Instance '" + fullName + "' already destroyed. Recreate again");
        // The lock is not recursive and stays held through Init(), so Init() must not call
        // Instance() for the same type.
        std::lock_guard<std::mutex> lock(_lock);
        if (IsAvailable()) return _instance.Get();
        _instance = engine::FindObjectOfType<T>();
        if (IsAvailable()) return _instance.Get();  // a found instance gets no Init()

        const std::string objectName = std::string(PREF_NAME) + game::ShortTypeName(fullName);
        bool keep = true;
        engine::Object* obj = nullptr;
        // The branch has to be resolved at compile time, because T::Resource() would not compile
        // for a class that lacks it.
        if constexpr (HasResourceAttribute<T>::value) {
            ResourceAttribute attr = T::Resource();
            keep = attr.IsDontDestroyOnLoad();
            if (!attr.Name().empty()) {
                try {
                    obj = engine::Instantiate(engine::Prefabs::Find(attr.Name()));
                } catch (const std::exception& e) {
                    engine::Log::Error("[Singleton] Failed to instantiate the object template '" + attr.Name() +
                                       "' despite the ResourceAttribute: " + e.what() + "\n" +
                                       "  thrown as " + game::DemangledName(typeid(e)) +
                                       " in Pylo.Runtime.Singleton.Instance");
                    obj = nullptr;
                }
            }
        }
        // One fallback covers three cases: no attribute, an empty template name, and a template
        // that failed to instantiate.
        if (!obj) obj = engine::Object::Create("");
        if (keep) engine::DontDestroyOnLoad(obj);
        obj->name = objectName;
        // A template may already carry the component with its scene data set, so one is added only
        // when it is absent.
        T* comp = obj->GetComponent<T>();
        if (!comp) comp = obj->AddComponent<T>();
        // Stored before GetParent() and Init() run, so IsAvailable() is already true inside them.
        _instance = comp;
        if (engine::Transform* p = comp->GetParent()) obj->transform().SetParent(p);
        comp->Init();
        return _instance.Get();
    }

    void Load(engine::Object* parent) { SetParent(parent); }
    virtual void Init() {}
    void ResetSingleton(bool isAutoDestroy) {
        // The object goes first, since the handle is needed to reach it. With isAutoDestroy false
        // it lives on, and a later Instance() may find it again.
        if (isAutoDestroy && IsAvailable()) engine::DestroyImmediate(_instance->gameObject());
        _instance.Reset();
    }
    virtual engine::Transform* GetParent() { return nullptr; }
    virtual void SetParent(engine::Object* parent) {
        if (!parent) return;
        transform().SetParent(&parent->transform());
    }

    void OnApplicationQuit() override { _applicationIsQuitting = true; }

    // A fresh start forgets the instance and the quit flag.
    static void ResetStaticsForTests() {
        _instance.Reset();
        _applicationIsQuitting = false;
    }

protected:
    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool _applicationIsQuitting = false;

private:
    // A static member of a class template is instantiated only when something names it, which is
    // what the cast at the top of Instance() is for.
    static inline const engine::ProcessState::Registrar resetStatics_{engine::ProcessState::Stage::Run,
                                                                      [] { ResetStaticsForTests(); }};
};

}  // namespace Pylo::Runtime
