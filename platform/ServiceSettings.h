// Service keys and identifiers, and the knobs of the simulated services, read
// from one settings file at start. The identifiers are never written to the
// log: code refers to them only through this record.
#pragma once

#include <string>

namespace platform {

enum class ConsentRequirement { FirstStart, Always, Never };

struct SimulationSettings {
    double fillRate = 0.9;           // share of ad loads that get an ad
    double latencyMin = 0.3;         // seconds between a load request and its result
    double latencyMax = 1.5;
    double loadFailureRate = 0.05;   // loads that fail with a network error (before fill)
    double showFailureRate = 0.0;    // shows that fail to display
    double interstitialLength = 5;   // seconds a full-screen ad plays by itself
    double rewardedLength = 15;
    double appOpenLength = 4;
    double closeDelay = 3;           // seconds before an interstitial offers its close button
    double revenueMin = 0.0005;      // revenue of one impression, US dollars
    double revenueMax = 0.02;
    double bannerRefresh = 30;       // seconds between banner / MREC refreshes
    // Mediation SDKs do not fix the order of a watched rewarded ad's "reward
    // received" and "closed" callbacks: this share of watched ads reports the
    // reward after the close, up to lateRewardMax seconds later.
    double rewardAfterCloseRate = 0.5;
    double lateRewardMax = 1.0;
    ConsentRequirement consentRequired = ConsentRequirement::FirstStart;
    bool consentUpdateFails = false;
    bool notificationPermissionGranted = true;
    bool firebaseDependencyAvailable = true;
    int firebaseDependencyFailures = 0;  // checks that report "unavailable" before one succeeds
    bool reviewAvailable = true;
    bool pauseForFullScreenAds = true;   // the app is paused while a full-screen ad covers it
};

struct ServiceSettings {
    // AppLovin MAX.
    std::string maxSdkKey;
    std::string maxInterstitialId, maxRewardedId, maxBannerId, maxMrecId, maxAppOpenId;
    // Google Mobile Ads / Ad Manager.
    std::string admobAppOpenId, admobNativeId;     // built-in remote-config values
    std::string adManagerAppOpenPath, adManagerNativePath;
    std::string testDeviceHash, gdprTestDeviceHash;
    // Attribution and social SDK.
    std::string appsFlyerDevKey, appsFlyerAppId;
    std::string facebookAppId, facebookClientToken;
    // Store page.
    std::string storeWebHost, storeAppLink, packageId;

    SimulationSettings sim;

    // Reads the file; a missing or broken file leaves the defaults and
    // reports why in `error` (never the values).
    static ServiceSettings Load(const std::string& path, std::string* error = nullptr);
    static ServiceSettings FromJsonText(const std::string& text, std::string* error = nullptr);
};

}  // namespace platform
