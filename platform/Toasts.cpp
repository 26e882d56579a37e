/*
 * Keeps timed texts in a queue under one mutex: Show appends, Tick counts down the front entry
 * alone, and Current returns a copy, so a reader holds nothing inside the queue once the lock is
 * released.
 */
#include "platform/Toasts.h"

#include "engine/core/Log.h"

namespace platform {

void Toasts::Show(const std::string& text, ToastLength length) {
    engine::Log::Info("Toast: " + text);  // what the player reads, for logs and play scripts
    std::lock_guard lock(mutex_);
    queue_.push_back({text, length == ToastLength::Short ? kShortSeconds : kLongSeconds});
    history_.push_back(text);
}

void Toasts::Tick(double dt) {
    std::lock_guard lock(mutex_);
    // Time left over from an expired toast goes to the next: with 2.0 and 3.5 queued, a dt of 3
    // drops the first and leaves the second 2.5.
    while (dt > 0 && !queue_.empty()) {
        double used = std::min(dt, queue_.front().remaining);
        queue_.front().remaining -= used;
        dt -= used;
        if (queue_.front().remaining <= 0) queue_.pop_front();
        else break;
    }
}

std::optional<ToastView> Toasts::Current() const {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    return queue_.front();
}

std::vector<std::string> Toasts::History() const {
    std::lock_guard lock(mutex_);
    return history_;
}

void Toasts::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    history_.clear();
}

}  // namespace platform
