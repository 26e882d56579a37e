/*
 * Runs posted functions one at a time, in posting order, on a thread of its own. Post queues and
 * wakes it, Drain waits until nothing is queued or running, and destruction finishes the queue
 * before joining.
 */
#include "platform/CallbackThread.h"

#include <exception>

#include "engine/core/Log.h"

namespace platform {

CallbackThread::CallbackThread() : thread_([this] { Run(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CallbackThread::Post(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(fn));
    }
    wake_.notify_one();
}

// Not for use inside a posted function: busy_ stays true until that function returns, so the wait
// would never end.
void CallbackThread::Drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void CallbackThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) {
            // Stopping counts only once the queue is empty, so pending functions still run.
            if (stop_) return;
            continue;
        }
        auto fn = std::move(queue_.front());
        queue_.pop_front();
        // Tells Drain that work is still going on although the queue may already be empty.
        busy_ = true;
        // Released during the call so that the function can itself Post without deadlock.
        lock.unlock();
        // A throwing handler must not take the SDK thread down with it.
        try {
            fn();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[Exception]") + e.what());
        } catch (...) {
            engine::Log::Error("[Exception]unknown");
        }
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace platform
