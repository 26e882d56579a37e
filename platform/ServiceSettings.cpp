#include "platform/ServiceSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

namespace {
using nlohmann::json;

void Str(const json& j, const char* group, const char* key, std::string& out) {
    if (!j.contains(group) || !j[group].is_object()) return;
    const json& g = j[group];
    if (g.contains(key) && g[key].is_string()) out = g[key].get<std::string>();
}
template <class T>
void Num(const json& g, const char* key, T& out) {
    if (g.contains(key) && g[key].is_number()) out = g[key].get<T>();
}
void Bool(const json& g, const char* key, bool& out) {
    if (g.contains(key) && g[key].is_boolean()) out = g[key].get<bool>();
}
}  // namespace

ServiceSettings ServiceSettings::FromJsonText(const std::string& text, std::string* error) {
    ServiceSettings s;
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "service settings are not a JSON object";
        return s;
    }
    Str(j, "max", "sdkKey", s.maxSdkKey);
    Str(j, "max", "interstitialAdUnitId", s.maxInterstitialId);
    Str(j, "max", "rewardedAdUnitId", s.maxRewardedId);
    Str(j, "max", "bannerAdUnitId", s.maxBannerId);
    Str(j, "max", "mrecAdUnitId", s.maxMrecId);
    Str(j, "max", "appOpenAdUnitId", s.maxAppOpenId);
    Str(j, "googleMobileAds", "appOpenAdUnitId", s.admobAppOpenId);
    Str(j, "googleMobileAds", "nativeAdUnitId", s.admobNativeId);
    Str(j, "googleMobileAds", "adManagerAppOpenPath", s.adManagerAppOpenPath);
    Str(j, "googleMobileAds", "adManagerNativePath", s.adManagerNativePath);
    Str(j, "googleMobileAds", "testDeviceHash", s.testDeviceHash);
    Str(j, "googleMobileAds", "gdprTestDeviceHash", s.gdprTestDeviceHash);
    Str(j, "appsFlyer", "devKey", s.appsFlyerDevKey);
    Str(j, "appsFlyer", "appId", s.appsFlyerAppId);
    Str(j, "facebook", "appId", s.facebookAppId);
    Str(j, "facebook", "clientToken", s.facebookClientToken);
    Str(j, "store", "webHost", s.storeWebHost);
    Str(j, "store", "appLink", s.storeAppLink);
    Str(j, "store", "packageId", s.packageId);
    if (j.contains("simulation") && j["simulation"].is_object()) {
        const json& g = j["simulation"];
        auto& m = s.sim;
        Num(g, "fillRate", m.fillRate);
        Num(g, "latencyMin", m.latencyMin);
        Num(g, "latencyMax", m.latencyMax);
        Num(g, "loadFailureRate", m.loadFailureRate);
        Num(g, "showFailureRate", m.showFailureRate);
        Num(g, "interstitialLength", m.interstitialLength);
        Num(g, "rewardedLength", m.rewardedLength);
        Num(g, "appOpenLength", m.appOpenLength);
        Num(g, "closeDelay", m.closeDelay);
        Num(g, "revenueMin", m.revenueMin);
        Num(g, "revenueMax", m.revenueMax);
        Num(g, "bannerRefresh", m.bannerRefresh);
        Num(g, "rewardAfterCloseRate", m.rewardAfterCloseRate);
        Num(g, "lateRewardMax", m.lateRewardMax);
        Num(g, "firebaseDependencyFailures", m.firebaseDependencyFailures);
        Bool(g, "consentUpdateFails", m.consentUpdateFails);
        Bool(g, "notificationPermissionGranted", m.notificationPermissionGranted);
        Bool(g, "firebaseDependencyAvailable", m.firebaseDependencyAvailable);
        Bool(g, "reviewAvailable", m.reviewAvailable);
        Bool(g, "pauseForFullScreenAds", m.pauseForFullScreenAds);
        if (g.contains("consentRequired") && g["consentRequired"].is_string()) {
            std::string v = g["consentRequired"].get<std::string>();
            if (v == "always") m.consentRequired = ConsentRequirement::Always;
            else if (v == "never") m.consentRequired = ConsentRequirement::Never;
            else m.consentRequired = ConsentRequirement::FirstStart;
        }
        if (m.latencyMax < m.latencyMin) m.latencyMax = m.latencyMin;
        if (m.revenueMax < m.revenueMin) m.revenueMax = m.revenueMin;
    }
    return s;
}

ServiceSettings ServiceSettings::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "service settings file not found: " + path;
        return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return FromJsonText(ss.str(), error);
}

}  // namespace platform
