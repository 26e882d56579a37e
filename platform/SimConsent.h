// The consent platform simulated: a form overlay (accept / deny) when consent
// is required, the answer kept in the preference store, and "ads may be
// requested" derived from it: accepted, or consent not required at all.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/AdScreen.h"
#include "platform/ConsentPlatform.h"
#include "platform/Reachability.h"
#include "platform/ServiceLoop.h"
#include "platform/ServiceSettings.h"

namespace platform {

class SimConsent final : public ump::ConsentPlatform {
public:
    static constexpr const char* kAnswerKey = "ump_consent_answer";  // 1 accepted, 2 denied
    SimConsent(const SimulationSettings& sim, ServiceLoop& loop, Reachability& net, AdScreen& screen);

    void Update(const ump::ConsentRequestParameters& request, ump::ConsentCallback done) override;
    bool CanRequestAds() const override;
    ump::ConsentStatus GetConsentStatus() const override;
    bool IsConsentFormAvailable() const override;
    void LoadAndShowConsentFormIfRequired(ump::ConsentCallback done) override;
    void LoadForm(ump::ConsentCallback done) override;
    void ShowForm(ump::ConsentCallback done) override;

    // The player's answer on the form now showing (main thread); false when
    // no form shows.
    bool Answer(bool accept);
    bool formShowing() const;
    int updates() const { return updates_; }

private:
    void Deliver(ump::ConsentCallback done, const ump::FormError* error);
    const SimulationSettings& sim_;
    ServiceLoop& loop_;
    Reachability& net_;
    AdScreen& screen_;
    std::atomic<int> answer_{0};
    std::atomic<bool> answeredThisRun_{false};
    std::atomic<bool> updated_{false};
    std::atomic<int> updates_{0};
    mutable std::mutex mutex_;
    bool formLoaded_ = false;
    bool formShowing_ = false;
    ump::ConsentCallback formDone_;
};

}  // namespace platform
