// The attribution SDK (named events, ad revenue) and the social SDK
// (initialise, activate app), as the game uses them.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

enum class MediationNetwork { GoogleAdMob, ApplovinMax };

struct AFAdRevenueData {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::ApplovinMax;
    std::string currencyIso4217Code = "USD";
    double eventRevenue = 0;
};

class AppsFlyer {
public:
    virtual ~AppsFlyer() = default;
    virtual void InitSDK(const std::string& devKey, const std::string& appId) = 0;
    virtual void StartSDK() = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values = {}) = 0;
    virtual void LogAdRevenue(const AFAdRevenueData& data, const std::map<std::string, std::string>& extra) = 0;
};

class FacebookSdk {
public:
    virtual ~FacebookSdk() = default;
    virtual bool IsInitialized() const = 0;
    // onInit runs when initialisation ends (check IsInitialized); onHideUnity
    // gets whether the game is shown.
    virtual void Init(std::function<void()> onInit, std::function<void(bool isGameShown)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace platform
