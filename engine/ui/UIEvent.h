// A list of listeners a widget invokes (a button's click, a slider's value).
// Listeners added or removed while it is being invoked take effect on the
// next invoke; an exception in one listener is logged and the rest still run.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Fn fn) {
        listeners_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        auto copy = listeners_;
        for (auto& e : copy)
            if (e.fn) GuardHook([&] { e.fn(args...); });
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    int next_ = 1;
};

}  // namespace engine
