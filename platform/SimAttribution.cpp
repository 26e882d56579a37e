/*
 * Records attribution and social SDK calls in the analytics log under the service names appsflyer
 * and facebook. InitSDK belongs before StartSDK, which checks whether both credentials were given.
 * SimFacebook becomes initialized only when the service loop delivers its scheduled callback.
 */
#include "platform/SimAttribution.h"

#include "engine/core/Log.h"

namespace platform {

void SimAppsFlyer::InitSDK(const std::string& devKey, const std::string& appId) {
    configured_ = !devKey.empty() && !appId.empty();
}

void SimAppsFlyer::StartSDK() {
    if (!configured_) engine::Log::Warning("AppsFlyer is not configured");
    // Missing credentials only cause the warning; the SDK still counts as started.
    started_ = true;
    log_.Write("appsflyer", "start", nlohmann::ordered_json::object());
}

void SimAppsFlyer::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) p[k] = v;
    log_.Write("appsflyer", name, std::move(p));
}

void SimAppsFlyer::LogAdRevenue(const AFAdRevenueData& d, const std::map<std::string, std::string>& extra) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    p["monetization_network"] = d.monetizationNetwork;
    p["mediation_network"] = d.mediationNetwork == MediationNetwork::ApplovinMax ? "applovin_max" : "google_admob";
    p["currency"] = d.currencyIso4217Code;
    p["revenue"] = d.eventRevenue;
    // Applied last, so an extra key named like a fixed one, say currency, replaces its value.
    for (const auto& [k, v] : extra) p[k] = v;
    log_.Write("appsflyer", "ad_revenue", std::move(p));
}

void SimFacebook::Init(std::function<void()> onInit, std::function<void(bool)> onHideUnity) {
    onHide_ = std::move(onHideUnity);
    // IsInitialized stays false until a Pump reaches 0.1 seconds from now; the flag is set before
    // onInit, so that callback already sees true.
    loop_.Schedule(0.1, Lane::Main, [this, onInit = std::move(onInit)] {
        initialized_ = true;
        log_.Write("facebook", "sdk_initialize", nlohmann::ordered_json::object());
        if (onInit) onInit();
    });
}

void SimFacebook::ActivateApp() {
    log_.Write("facebook", "fb_mobile_activate_app", nlohmann::ordered_json::object());
}

void SimFacebook::SimulateHideGame(bool isGameShown) {
    if (onHide_) onHide_(isGameShown);
}

}  // namespace platform
