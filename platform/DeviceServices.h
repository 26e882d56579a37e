// Small phone services: the store's in-app review, opening a store page or
// the app's settings, and vibration. The stand-ins record what was asked so
// tests and scripts can see it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Reachability.h"
#include "platform/ServiceLoop.h"

namespace platform {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, NetworkError, ErrorRequestingFlow, ErrorLaunchingFlow };

struct PlayReviewInfo {
    int id = 0;
};

class InAppReview {
public:
    InAppReview(ServiceLoop& loop, Reachability& net, bool available);
    // Result on the main thread: a prepared review, or null and an error.
    void RequestReviewFlow(std::function<void(std::shared_ptr<PlayReviewInfo>, ReviewErrorCode)> done);
    void LaunchReviewFlow(std::shared_ptr<PlayReviewInfo> info, std::function<void(ReviewErrorCode)> done);
    int launches() const { return launches_; }

private:
    ServiceLoop& loop_;
    Reachability& net_;
    bool available_;
    std::atomic<int> nextId_{0}, launches_{0};
};

class DeviceIntents {
public:
    void OpenURL(const std::string& url);
    void OpenAppSettings();
    std::vector<std::string> OpenedUrls() const;
    int settingsOpened() const { return settings_; }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> urls_;
    std::atomic<int> settings_{0};
};

enum class VibrationPreset { Success, Warning, Failure, Light, Heavy };

class Vibration {
public:
    void Pulse(int milliseconds = 50);
    void Pattern(VibrationPreset preset);
    int pulses() const { return pulses_; }
    int patterns() const { return patterns_; }

private:
    std::atomic<int> pulses_{0}, patterns_{0};
};

}  // namespace platform
