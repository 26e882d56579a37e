// Runs the consent exchange: the consent update, then the form when one is
// required. The consent platform answers on its own thread; the result is
// handed to the main thread before the caller hears of it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/core/MonoSingleton.h"

class GoogleMobileAdsConsentController : public Pylo::Runtime::MonoSingleton<GoogleMobileAdsConsentController> {
public:
    // Ads may be requested, as the consent platform says now.
    bool CanRequestAds() const;
    // `onComplete` runs on the main thread with the error message, if any.
    void GatherConsent(std::function<void(std::optional<std::string> error)> onComplete);

    void Awake() override;
};
