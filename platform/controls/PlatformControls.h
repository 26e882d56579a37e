// What a play script or a test does in the player's place with the phone
// services of the run (closing an ad, answering the consent form, switching
// the network, leaving the app), and what it reads back from the simulated
// services. Only the app and the tests hold one; the game reaches the services
// through Platform's SDK interfaces alone (scripts/check-includes.sh keeps it so).
//
//   if (auto c = platform::PlatformControls::Running()) c->AdClose();
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace platform {

class AnalyticsLog;
class SimAdNetwork;
class SimAnalytics;
class SimAppsFlyer;
class SimConsent;
class SimFacebook;
class SimMaxSdk;
class SimMobileAds;
class SimRemoteConfig;

class PlatformControls {
public:
    explicit PlatformControls(Platform& services) : p_(services) {}
    // The controls of the services Platform::Start made; none before it.
    static std::optional<PlatformControls> Running();

    // Answers to what is showing. Each returns false when there is nothing to answer.
    bool AdClose();   // the player closes the ad (a rewarded ad left early pays nothing)
    bool AdReward();  // the ad is watched to its end
    bool AdFail();    // the ad fails to display
    bool ConsentAnswer(bool accept);
    bool ConsentFormShowing() const;

    void SetNetwork(bool on);
    // The player leaves the app (home button, another app) and comes back.
    void SetInBackground(bool away);
    // An analytics line with that event (and parameters) was written.
    bool ExpectEvent(const std::string& event, const std::vector<std::pair<std::string, std::string>>& params = {}) const;

    // The simulated services behind the interfaces, for tests that look inside.
    AnalyticsLog& analyticsLog();
    SimAdNetwork& adNetwork();
    SimMaxSdk& max();
    SimMobileAds& mobileAds();
    SimConsent& consent();
    SimRemoteConfig& remoteConfig();
    SimAnalytics& firebaseAnalytics();
    SimAppsFlyer& appsFlyer();
    SimFacebook& facebook();

private:
    Platform& p_;
};

}  // namespace platform
