// The attribution and social SDKs simulated: every call that would reach the
// services is a line in the analytics log. Keys are never written.
#pragma once

#include <atomic>

#include "platform/AnalyticsLog.h"
#include "platform/Attribution.h"
#include "platform/ServiceLoop.h"

namespace platform {

class SimAppsFlyer final : public AppsFlyer {
public:
    explicit SimAppsFlyer(AnalyticsLog& log) : log_(log) {}
    void InitSDK(const std::string& devKey, const std::string& appId) override;
    void StartSDK() override;
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    void LogAdRevenue(const AFAdRevenueData& data, const std::map<std::string, std::string>& extra) override;
    bool started() const { return started_; }

private:
    AnalyticsLog& log_;
    std::atomic<bool> configured_{false}, started_{false};
};

class SimFacebook final : public FacebookSdk {
public:
    SimFacebook(AnalyticsLog& log, ServiceLoop& loop) : log_(log), loop_(loop) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInit, std::function<void(bool)> onHideUnity) override;
    void ActivateApp() override;
    // The SDK's own overlay covering the game (and leaving it).
    void SimulateHideGame(bool isGameShown);

private:
    AnalyticsLog& log_;
    ServiceLoop& loop_;
    std::atomic<bool> initialized_{false};
    std::function<void(bool)> onHide_;
};

}  // namespace platform
