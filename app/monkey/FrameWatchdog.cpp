/*
 * A background thread wakes about every 100 ms and compares the time since the last Beat with the
 * limit; past it, the thread prints the trail and ends the process.
 */
#include "app/monkey/FrameWatchdog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/monkey/EventTrail.h"

namespace app {

// Members initialise in declaration order, so thread_ comes last: Watch must find the mutex, the
// flag and the first beat ready.
FrameWatchdog::FrameWatchdog(const EventTrail& trail, std::chrono::milliseconds limit)
    : trail_(trail), limit_(limit), lastBeat_(NowMs()), thread_([this] { Watch(); }) {}

FrameWatchdog::~FrameWatchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void FrameWatchdog::Beat() { lastBeat_.store(NowMs(), std::memory_order_relaxed); }

int64_t FrameWatchdog::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void FrameWatchdog::Watch() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, std::chrono::milliseconds(100));
        if (stop_) break;
        const int64_t stuck = NowMs() - lastBeat_.load(std::memory_order_relaxed);
        if (stuck <= limit_.count()) continue;
        const std::string text = "wobble: monkey: hang: a frame took over " + std::to_string(limit_.count()) +
                                 " ms of real time in scene '" + trail_.scene() + "'; the last events:\n" +
                                 trail_.Text();
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        // _Exit runs no destructors or exit handlers, which could wait on the stuck main thread;
        // hence the explicit flush before it.
        std::_Exit(kHangExitCode);
    }
}

}  // namespace app
