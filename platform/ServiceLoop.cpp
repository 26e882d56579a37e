/*
 * Holds scheduled callbacks in an unsorted list and, on each Pump, advances the clock and runs the
 * due ones, earliest first. The mutex covers the clock and the list but is released before a
 * callback runs, so callbacks may call Schedule themselves. SDK-lane work goes to the callback
 * thread and Pump waits for it, which keeps both lanes in one delivery order.
 */
#include "platform/ServiceLoop.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace platform {

ServiceLoop::ServiceLoop() : sdkThread_(std::make_unique<CallbackThread>()) {}
ServiceLoop::~ServiceLoop() = default;

void ServiceLoop::Schedule(double delaySeconds, Lane lane, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    items_.push_back({now_ + std::max(0.0, delaySeconds), ++seq_, lane, std::move(fn)});
}

double ServiceLoop::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

bool ServiceLoop::OnSdkThread() const { return std::this_thread::get_id() == sdkThread_->id(); }

size_t ServiceLoop::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

void ServiceLoop::Clear() {
    // Drained before the lock is taken: a callback still running there may call Schedule, which
    // needs the same mutex.
    sdkThread_->Drain();
    std::lock_guard lock(mutex_);
    items_.clear();
}

void ServiceLoop::Pump(double dt) {
    {
        std::lock_guard lock(mutex_);
        now_ += std::max(0.0, dt);
    }
    // Bounded so that a handler rescheduling itself at no delay cannot hang
    // the frame; what is left is delivered next frame.
    for (int guard = 0; guard < 100000; ++guard) {
        Item item;
        {
            std::lock_guard lock(mutex_);
            // Equal due times fall back to scheduling order, so two callbacks due together run
            // first in, first out.
            auto it = std::min_element(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
                return a.due != b.due ? a.due < b.due : a.seq < b.seq;
            });
            if (it == items_.end() || it->due > now_) return;
            item = std::move(*it);
            items_.erase(it);
        }
        if (item.lane == Lane::Sdk) {
            sdkThread_->Post(std::move(item.fn));
            sdkThread_->Drain();
            continue;
        }
        try {
            item.fn();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[Exception]") + e.what());
        }
    }
}

}  // namespace platform
