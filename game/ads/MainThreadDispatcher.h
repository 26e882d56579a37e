// Hands work from SDK threads to the main thread. The queue is static, so
// SDK threads never touch the component itself: they only take the queue's
// lock to add an entry. Each frame the dispatcher swaps the queue out under
// the lock and runs the entries after releasing it, so an entry may queue
// more work (it runs next frame) and a slow entry never blocks an SDK thread.
#pragma once

#include <deque>
#include <functional>
#include <future>
#include <mutex>

#include "engine/core/Routine.h"
#include "game/core/MonoSingleton.h"

class MainThreadDispatcher : public Pylo::Runtime::MonoSingleton<MainThreadDispatcher> {
public:
    // The dispatcher in the scene; throws when there is none.
    static MainThreadDispatcher& Instance();

    // Safe from any thread.
    static void Enqueue(std::function<void()> action);
    // Queues the start of a routine (made on the main thread by `make`).
    static void Enqueue(std::function<engine::Routine()> make, int /*routineTag*/);
    // The future completes once the action has run (with its exception, if any).
    static std::future<void> EnqueueAsync(std::function<void()> action);

    static size_t PendingCount();
    // Tests: drop whatever is queued.
    static void ClearQueue();

    void Awake() override;
    void Update() override;

private:
    static std::mutex& Lock();
    static std::deque<std::function<void()>>& Queue();
};
