// Glue between the service managers and the phone services: the services of
// this run, and SDK handlers bound to a component through a weak handle so a
// callback that arrives after the component is gone does nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "platform/Platform.h"

namespace services {

// Null when the app has not started the services (some tests).
inline platform::Platform* Phone() { return platform::Platform::Get(); }

template <class T, class... Args>
std::function<void(Args...)> Bound(T* self, void (T::*method)(Args...)) {
    engine::Ref<T> ref(self);
    return [ref, method](Args... args) {
        if (T* s = ref.Get()) (s->*method)(args...);
    };
}

// Runs a stored continuation once: it is cleared before it runs, so a
// continuation that shows another ad cannot be run twice.
inline void RunAndClear(std::function<void()>& slot) {
    if (!slot) return;
    auto fn = std::move(slot);
    slot = nullptr;
    fn();
}

// Subscriptions made on SDK events, removed together.
class Subscriptions {
public:
    template <class E, class H>
    void Add(E& event, H handler) {
        int id = event.Add(std::move(handler));
        // The services may have been replaced or shut down since.
        platform::Platform* owner = Phone();
        undo_.push_back([&event, id, owner] {
            if (Phone() == owner) event.Remove(id);
        });
    }
    void Clear() {
        for (auto& u : undo_) u();
        undo_.clear();
    }
    ~Subscriptions() { Clear(); }

private:
    std::vector<std::function<void()>> undo_;
};

}  // namespace services
