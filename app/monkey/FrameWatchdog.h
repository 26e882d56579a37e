// Watches the frame loop from a thread of its own: a frame that takes more
// than the limit of real time counts as a hang. The watchdog then prints the
// scene and the trail of events that led there and ends the process, since a
// hung main thread cannot be asked to stop.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace app {

class EventTrail;

class FrameWatchdog {
public:
    static constexpr int kHangExitCode = 3;

    FrameWatchdog(const EventTrail& trail, std::chrono::milliseconds limit);
    ~FrameWatchdog();
    FrameWatchdog(const FrameWatchdog&) = delete;
    FrameWatchdog& operator=(const FrameWatchdog&) = delete;

    // Each frame's end: the next frame's time starts now.
    void Beat();

private:
    void Watch();
    static int64_t NowMs();

    const EventTrail& trail_;
    const std::chrono::milliseconds limit_;
    std::atomic<int64_t> lastBeat_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace app
