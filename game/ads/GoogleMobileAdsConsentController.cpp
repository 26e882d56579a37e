/*
 * Updates the consent information, shows a consent form if one is required and reports the outcome
 * through MainThreadDispatcher. GatherConsent ends each path in the same finish callback, while
 * CanRequestAds asks the platform afresh on each call and answers false without one.
 */
#include "game/ads/GoogleMobileAdsConsentController.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/ads/MainThreadDispatcher.h"
#include "game/services/ServiceBinding.h"

void GoogleMobileAdsConsentController::Awake() {
    if (auto* cur = Current(); cur && cur != this) {
        engine::Destroy(gameObject());
        return;
    }
    MonoSingleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

bool GoogleMobileAdsConsentController::CanRequestAds() const {
    platform::Platform* p = services::Phone();
    return p && p->consent().CanRequestAds();
}

void GoogleMobileAdsConsentController::GatherConsent(std::function<void(std::optional<std::string>)> onComplete) {
    engine::Log::Info("Gathering consent.");
    platform::Platform* p = services::Phone();
    // Shared because the nested SDK callbacks need it after GatherConsent has returned.
    auto finish = std::make_shared<std::function<void(std::optional<std::string>)>>(
        [onComplete = std::move(onComplete)](std::optional<std::string> error) {
            MainThreadDispatcher::Enqueue([onComplete, error] {
                if (onComplete) onComplete(error);
            });
        });
    if (!p) {
        (*finish)(std::string("consent platform unavailable"));
        return;
    }
    platform::ump::ConsentRequestParameters request;
    platform::ump::ConsentPlatform& consent = p->consent();
    consent.Update(request, [finish, &consent](const platform::ump::FormError* error) {
        if (error) return (*finish)(error->Message);
        // Requests are already allowed, so the form step is skipped. An empty result means only
        // that no error occurred; whether ads may be requested must still be read from
        // CanRequestAds.
        if (consent.CanRequestAds()) return (*finish)(std::nullopt);
        consent.LoadAndShowConsentFormIfRequired([finish](const platform::ump::FormError* formError) {
            (*finish)(formError ? std::optional<std::string>(formError->Message) : std::nullopt);
        });
    });
}
