// The simulated services' clock and delivery lanes. Work is scheduled at a
// delay on the services' own real-time clock and delivered, when due, either
// on the main thread (during Pump, which the frame loop calls once a frame)
// or on the SDK callback thread. Scheduling is safe from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/CallbackThread.h"

namespace platform {

enum class Lane { Main, Sdk };

class ServiceLoop {
public:
    ServiceLoop();
    ~ServiceLoop();

    void Schedule(double delaySeconds, Lane lane, std::function<void()> fn);
    void RunOnMain(std::function<void()> fn) { Schedule(0, Lane::Main, std::move(fn)); }
    // Advances the clock by dt real seconds and delivers everything due, in
    // due order; work scheduled meanwhile with no delay is delivered too.
    void Pump(double dt);
    double now() const;
    bool OnSdkThread() const;
    // Drops everything pending (shutdown, tests).
    void Clear();
    size_t pending() const;

private:
    struct Item {
        double due;
        uint64_t seq;
        Lane lane;
        std::function<void()> fn;
    };
    mutable std::mutex mutex_;
    std::vector<Item> items_;
    uint64_t seq_ = 0;
    double now_ = 0;
    std::unique_ptr<CallbackThread> sdkThread_;
};

}  // namespace platform
