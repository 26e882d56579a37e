/*
 * Queues actions from any thread and runs them in order in the main thread's Update. All access to
 * the static queue goes through one mutex, and the actions themselves run outside it.
 */
#include "game/ads/MainThreadDispatcher.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace {
// SDK callbacks queued by one run never reach the next.
const engine::ProcessState::Registrar kResetQueue{engine::ProcessState::Stage::Run,
                                                  [] { MainThreadDispatcher::ClearQueue(); }};
}  // namespace

std::mutex& MainThreadDispatcher::Lock() {
    // A function-local static is built on first use, under the language's own guard, so the order
    // of static initialisation does not matter.
    static std::mutex m;
    return m;
}

std::deque<std::function<void()>>& MainThreadDispatcher::Queue() {
    static std::deque<std::function<void()>> q;
    return q;
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    MainThreadDispatcher* d = Current();
    if (!d)
        throw std::runtime_error(
            "MainThreadDispatcher is missing from the scene: add a MainThreadDispatcher object to the first scene.");
    return *d;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(Lock());
    Queue().push_back(std::move(action));
}

void MainThreadDispatcher::Enqueue(std::function<engine::Routine()> make, int) {
    Enqueue([make = std::move(make)] {
        // The routine is made and started when the entry runs; with no dispatcher at that moment
        // it is dropped.
        if (MainThreadDispatcher* d = Current()) d->StartCoroutine(make());
    });
}

std::future<void> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    // Shared because std::function needs a copyable callable and a promise can only be moved.
    auto promise = std::make_shared<std::promise<void>>();
    std::future<void> f = promise->get_future();
    Enqueue([promise, action = std::move(action)] {
        try {
            // An exception ends up in the future, not in Update's log. Waiting for the future on
            // the main thread would block the Update that has to complete it.
            action();
            promise->set_value();
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return f;
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(Lock());
    return Queue().size();
}

void MainThreadDispatcher::ClearQueue() {
    std::lock_guard lock(Lock());
    Queue().clear();
}

void MainThreadDispatcher::Awake() {
    // The first dispatcher serves the whole run.
    if (MainThreadDispatcher* cur = Current(); cur && cur != this) {
        engine::Destroy(gameObject());
        return;
    }
    MonoSingleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

void MainThreadDispatcher::Update() {
    // A duplicate must not drain the queue.
    if (Current() != this) return;
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(Lock());
        // Swapping keeps the lock short and leaves an empty queue for entries added while this
        // batch runs.
        batch.swap(Queue());
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[Exception]") + e.what());
        }
    }
}
