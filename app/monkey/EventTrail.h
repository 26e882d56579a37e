// The last injected events of a monkey run, one line each, with the scene
// they happened in. Read by the frame watchdog from its own thread when the
// game hangs, so every access holds the lock.
#pragma once

#include <deque>
#include <mutex>
#include <string>

namespace app {

class EventTrail {
public:
    static constexpr size_t kKept = 20;

    void Add(std::string line);
    void SetScene(std::string scene);
    std::string scene() const;
    // The kept lines, oldest first, one per line.
    std::string Text() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    std::string scene_;
};

}  // namespace app
