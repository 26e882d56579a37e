/*
 * Models the consent flow from Update through loading and showing a form to Answer, which stores
 * the player's choice in PlayerPrefs. Update has to succeed before a form can load, and a form has
 * to be loaded before it can show. The mutex guards the form's state and its waiting callback,
 * while the answer and update flags are atomics. Completion callbacks arrive on the service loop's
 * SDK lane, not inside the call that took them.
 */
#include "platform/SimConsent.h"

#include <optional>

#include "engine/prefs/PlayerPrefs.h"

namespace platform {

const char* ump::ConsentStatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

SimConsent::SimConsent(const SimulationSettings& sim, ServiceLoop& loop, Reachability& net, AdScreen& screen)
    : sim_(sim), loop_(loop), net_(net), screen_(screen) {
    answer_ = engine::PlayerPrefs::GetInt(kAnswerKey, 0);
}

void SimConsent::Deliver(ump::ConsentCallback done, const ump::FormError* error) {
    // The error is copied because callers pass the address of a local that is gone by the time the
    // callback runs.
    std::optional<ump::FormError> e;
    if (error) e = *error;
    loop_.Schedule(0, Lane::Sdk, [done = std::move(done), e] {
        if (done) done(e ? &*e : nullptr);
    });
}

void SimConsent::Update(const ump::ConsentRequestParameters&, ump::ConsentCallback done) {
    ++updates_;
    // Decided when the request is made, so a network change during the 0.2 seconds does not alter
    // the result.
    const bool fails = sim_.consentUpdateFails || !net_.IsReachable();
    loop_.Schedule(0.2, Lane::Sdk, [this, fails, done = std::move(done)] {
        if (fails) {
            ump::FormError e{1, "Error making request: network unavailable"};
            if (done) done(&e);
            return;
        }
        updated_ = true;
        if (done) done(nullptr);
    });
}

bool SimConsent::CanRequestAds() const {
    // A stored acceptance counts even before Update; a stored denial is 2 and does not.
    return sim_.consentRequired == ConsentRequirement::Never || answer_ == 1;
}

ump::ConsentStatus SimConsent::GetConsentStatus() const {
    if (!updated_) return answer_ ? ump::ConsentStatus::Obtained : ump::ConsentStatus::Unknown;
    switch (sim_.consentRequired) {
        case ConsentRequirement::Never: return ump::ConsentStatus::NotRequired;
        case ConsentRequirement::Always:
            // Answers from earlier runs do not count here: with a stored 1 the status is Required
            // until the form is answered again, though CanRequestAds is already true.
            return answeredThisRun_ ? ump::ConsentStatus::Obtained : ump::ConsentStatus::Required;
        case ConsentRequirement::FirstStart:
            return answer_ ? ump::ConsentStatus::Obtained : ump::ConsentStatus::Required;
    }
    return ump::ConsentStatus::Unknown;
}

bool SimConsent::IsConsentFormAvailable() const {
    return updated_ && sim_.consentRequired != ConsentRequirement::Never;
}

void SimConsent::LoadForm(ump::ConsentCallback done) {
    if (!updated_ || !net_.IsReachable()) {
        ump::FormError e{2, "No consent form available"};
        return Deliver(std::move(done), &e);
    }
    {
        std::lock_guard lock(mutex_);
        formLoaded_ = true;
    }
    Deliver(std::move(done), nullptr);
}

void SimConsent::ShowForm(ump::ConsentCallback done) {
    {
        std::lock_guard lock(mutex_);
        if (formLoaded_ && !formShowing_) {
            formShowing_ = true;
            formDone_ = std::move(done);
            screen_.SetConsentFormShowing(true);
            return;
        }
    }
    ump::FormError e{3, formShowing_ ? "A form is already showing" : "No form loaded"};
    Deliver(std::move(done), &e);
}

void SimConsent::LoadAndShowConsentFormIfRequired(ump::ConsentCallback done) {
    // Unknown, the status before a successful Update when no answer is stored, also ends here
    // without an error.
    if (GetConsentStatus() != ump::ConsentStatus::Required) return Deliver(std::move(done), nullptr);
    // ShowForm is called from LoadForm's callback, on the SDK thread; mutable lets done be moved
    // on to it.
    LoadForm([this, done = std::move(done)](const ump::FormError* e) mutable {
        if (e) {
            if (done) done(e);
            return;
        }
        ShowForm(std::move(done));
    });
}

bool SimConsent::Answer(bool accept) {
    ump::ConsentCallback done;
    {
        std::lock_guard lock(mutex_);
        if (!formShowing_) return false;
        formShowing_ = false;
        // Each answer uses up the loaded form, so LoadForm is needed before the next showing.
        formLoaded_ = false;
        done = std::move(formDone_);
        formDone_ = nullptr;
    }
    // The answer is set before the callback is scheduled, so the callback reads the new status.
    answer_ = accept ? 1 : 2;
    answeredThisRun_ = true;
    engine::PlayerPrefs::SetInt(kAnswerKey, answer_);
    engine::PlayerPrefs::Save();
    screen_.SetConsentFormShowing(false);
    Deliver(std::move(done), nullptr);
    return true;
}

bool SimConsent::formShowing() const {
    std::lock_guard lock(mutex_);
    return formShowing_;
}

}  // namespace platform
