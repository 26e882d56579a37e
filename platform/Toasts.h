// Short text overlays, one at a time in the order asked for. This is the
// model a renderer draws from; it may be fed from any thread.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ToastLength { Short, Long };

struct ToastView {
    std::string text;
    double remaining = 0;  // seconds left on screen
};

class Toasts {
public:
    static constexpr double kShortSeconds = 2.0, kLongSeconds = 3.5;

    void Show(const std::string& text, ToastLength length = ToastLength::Short);
    // Advances the toast on screen; the next queued one follows it.
    void Tick(double dt);
    std::optional<ToastView> Current() const;
    // Every text shown since start, in order (tests, play scripts).
    std::vector<std::string> History() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<ToastView> queue_;
    std::vector<std::string> history_;
};

}  // namespace platform
