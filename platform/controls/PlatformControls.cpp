/*
 * Passes each call straight to a service held by the Platform that p_ refers to, and keeps no
 * state of its own. The service pointers are dereferenced without a check, so they must be set
 * before a call is made.
 */
#include "platform/controls/PlatformControls.h"

#include "platform/AnalyticsLog.h"
#include "platform/SimAdNetwork.h"
#include "platform/SimAttribution.h"
#include "platform/SimConsent.h"
#include "platform/SimFirebase.h"
#include "platform/SimMaxSdk.h"
#include "platform/SimMobileAds.h"

namespace platform {

// The result holds a reference to the Platform, so it must not be used after that Platform is
// gone; asking again picks up the current one.
std::optional<PlatformControls> PlatformControls::Running() {
    if (Platform* p = Platform::Get()) return PlatformControls(*p);
    return std::nullopt;
}

bool PlatformControls::AdClose() { return p_.adNet_->CloseShowing(); }
bool PlatformControls::AdReward() { return p_.adNet_->RewardShowing(); }
bool PlatformControls::AdFail() { return p_.adNet_->FailShowing(); }
bool PlatformControls::ConsentAnswer(bool accept) { return p_.consent_->Answer(accept); }
bool PlatformControls::ConsentFormShowing() const { return p_.consent_->formShowing(); }

void PlatformControls::SetNetwork(bool on) { p_.net_.SetReachable(on); }
void PlatformControls::SetInBackground(bool away) { p_.adNet_->SetInBackground(away); }

bool PlatformControls::ExpectEvent(const std::string& event,
                                   const std::vector<std::pair<std::string, std::string>>& params) const {
    return p_.log_->HasEvent(event, params);
}

// From here on the accessors return the Platform's own objects, not copies: what a test changes
// through them is seen by the forwarding calls above.
AnalyticsLog& PlatformControls::analyticsLog() { return *p_.log_; }
SimAdNetwork& PlatformControls::adNetwork() { return *p_.adNet_; }
SimMaxSdk& PlatformControls::max() { return *p_.max_; }
SimMobileAds& PlatformControls::mobileAds() { return *p_.gma_; }
SimConsent& PlatformControls::consent() { return *p_.consent_; }
SimRemoteConfig& PlatformControls::remoteConfig() { return *p_.remoteConfig_; }
SimAnalytics& PlatformControls::firebaseAnalytics() { return *p_.analytics_; }
SimAppsFlyer& PlatformControls::appsFlyer() { return *p_.appsFlyer_; }
SimFacebook& PlatformControls::facebook() { return *p_.facebook_; }

}  // namespace platform
