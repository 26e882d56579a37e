// Scene-bound managers: the newest component of a type is the instance; the
// accessor finds one in the loaded scenes or makes a temporary one.
#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/TypeName.h"

namespace Pylo::Runtime {

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* live = m_Instance.Get()) return live;
        m_Instance = engine::FindObjectOfType<T>();
        if (!m_Instance) {
            const std::string name = game::FullTypeName<T>();
            engine::Log::Warning("No instance of " + name + ", a temporary one is created.");
            engine::Object* o = engine::Object::Create("Temp Instance of " + name);
            m_Instance = o->AddComponent<T>();
            if (!m_Instance) {
                engine::Log::Error("Problem during the creation of " + name);
                return nullptr;  // nothing to initiate
            }
        }
        T* inst = m_Instance.Get();
        inst->Initiate();
        return inst;
    }
    // The current instance without finding or creating one.
    static T* Current() { return m_Instance.Get(); }

    // Runs each time the accessor or the creation hook takes the component
    // up, so it must tolerate a second call.
    virtual void Initiate() {}

    void Awake() override {
        m_Instance = static_cast<T*>(this);
        Initiate();
    }
    void OnApplicationQuit() override { m_Instance.Reset(); }

protected:
    static inline engine::Ref<T> m_Instance;
};

}  // namespace Pylo::Runtime
