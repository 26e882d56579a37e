// Google Mobile Ads on the simulated network; callbacks on the SDK thread.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/MobileAds.h"
#include "platform/SimAdNetwork.h"

namespace platform {

class SimMobileAds final : public gma::MobileAds {
public:
    explicit SimMobileAds(SimAdNetwork& net);
    void Initialize(std::function<void(const gma::InitializationStatus*)> done) override;
    void SetRequestConfiguration(const gma::RequestConfiguration& config) override;
    void LoadAppOpenAd(const std::string& adUnit, gma::AppOpenLoadCallback done) override;
    std::shared_ptr<gma::AdLoader> CreateNativeAdLoader(const std::string& adUnit) override;

    gma::RequestConfiguration requestConfiguration() const;
    int appOpenLoads() const { return appOpenLoads_; }
    int nativeLoads() const { return nativeLoads_; }
    // Simulates a tap on the most recently delivered native ad.
    void ClickNative();
    SimAdNetwork& network() { return net_; }
    void CountNativeLoad() { ++nativeLoads_; }
    void SetLastNativeLoader(std::weak_ptr<gma::AdLoader> l);

private:
    SimAdNetwork& net_;
    mutable std::mutex mutex_;
    gma::RequestConfiguration config_;
    std::weak_ptr<gma::AdLoader> lastNative_;
    std::atomic<int> appOpenLoads_{0}, nativeLoads_{0};
};

}  // namespace platform
