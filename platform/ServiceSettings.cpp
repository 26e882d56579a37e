/*
 * Turns the settings file's text into a ServiceSettings record that starts from the defaults and
 * is overwritten field by field. Load reads the file and hands its text to FromJsonText, which
 * copies identifiers through Str and most simulation knobs through Num and Bool. A missing or
 * mistyped entry leaves its default, so a partial file is accepted. Only a file that cannot be
 * opened or text that is not a JSON object sets the error, and the caller then gets a record of
 * defaults.
 */
#include "platform/ServiceSettings.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <type_traits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/serial/JsonInput.h"

namespace platform {

namespace {
using nlohmann::json;

// Both levels are checked before indexing, because operator[] on a const json must not be given an
// absent key. A value of another type, such as a number for an ID, leaves out as it was and logs
// nothing.
void Str(const json& j, const char* group, const char* key, std::string& out) {
    if (!j.contains(group) || !j[group].is_object()) return;
    const json& g = j[group];
    if (g.contains(key) && g[key].is_string()) out = g[key].get<std::string>();
}
// A knob of the simulation within [lo, hi]; anything else keeps the default
// with a log line. A refresh of 0 or a huge count would flood the run.
template <class T>
void Num(const json& g, const char* key, T& out, double lo, double hi) {
    auto it = g.find(key);
    if (it == g.end()) return;
    // A non-number becomes NaN, which fails the range test and so takes the rejection path below.
    const double v = it->is_number() ? it->get<double>() : std::nan("");
    // For an integer knob 3.0 passes and 3.5 does not; for a double this is true whatever the
    // value.
    const bool whole = !std::is_integral_v<T> || v == std::floor(v);
    // Written as a negated in-range test because NaN would slip through v < lo || v > hi.
    if (!(v >= lo && v <= hi) || !whole) {
        engine::Log::Warning(fmt::format("Service settings: simulation.{} = {} is not {} in [{}, {}]; using {}", key,
                                         it->dump(), std::is_integral_v<T> ? "a whole number" : "a number", lo, hi,
                                         out));
        return;
    }
    // The range check has to come first, because converting a double outside the target type's
    // range is undefined.
    out = static_cast<T>(v);
}
void Bool(const json& g, const char* key, bool& out) {
    if (g.contains(key) && g[key].is_boolean()) out = g[key].get<bool>();
}
}  // namespace

ServiceSettings ServiceSettings::FromJsonText(const std::string& text, std::string* error) {
    ServiceSettings s;
    std::string why;
    json j = engine::ParseJsonInput(text, &why);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "service settings are not a JSON object" + (why.empty() ? "" : " (" + why + ")");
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
        Num(g, "fillRate", m.fillRate, 0, 1);
        Num(g, "latencyMin", m.latencyMin, 0, 60);
        Num(g, "latencyMax", m.latencyMax, 0, 60);
        Num(g, "loadFailureRate", m.loadFailureRate, 0, 1);
        Num(g, "showFailureRate", m.showFailureRate, 0, 1);
        Num(g, "interstitialLength", m.interstitialLength, 0.1, 600);
        Num(g, "rewardedLength", m.rewardedLength, 0.1, 600);
        Num(g, "appOpenLength", m.appOpenLength, 0.1, 600);
        Num(g, "closeDelay", m.closeDelay, 0, 600);
        Num(g, "revenueMin", m.revenueMin, 0, 100);
        Num(g, "revenueMax", m.revenueMax, 0, 100);
        Num(g, "bannerRefresh", m.bannerRefresh, 10, 3600);
        Num(g, "rewardAfterCloseRate", m.rewardAfterCloseRate, 0, 1);
        Num(g, "lateRewardMax", m.lateRewardMax, 0, 5);
        Num(g, "firebaseDependencyFailures", m.firebaseDependencyFailures, 0, 1000);
        Bool(g, "consentUpdateFails", m.consentUpdateFails);
        Bool(g, "notificationPermissionGranted", m.notificationPermissionGranted);
        Bool(g, "firebaseDependencyAvailable", m.firebaseDependencyAvailable);
        Bool(g, "reviewAvailable", m.reviewAvailable);
        Bool(g, "pauseForFullScreenAds", m.pauseForFullScreenAds);
        if (g.contains("consentRequired") && g["consentRequired"].is_string()) {
            std::string v = g["consentRequired"].get<std::string>();
            // An unrecognised string, including one in another letter case such as "Always", means
            // FirstStart and is not logged.
            if (v == "always") m.consentRequired = ConsentRequirement::Always;
            else if (v == "never") m.consentRequired = ConsentRequirement::Never;
            else m.consentRequired = ConsentRequirement::FirstStart;
        }
        // Each bound is checked alone above, so a file can still cross a pair. With latencyMin 2
        // and no latencyMax, the default maximum of 1.5 is raised to 2, which keeps the range
        // ordered for the draws.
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
