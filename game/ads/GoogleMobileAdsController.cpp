/*
 * Stops the game clock at start and lets the consent answer decide whether ads are started. Start
 * calls InitializeGoogleMobileAds at once when ads are already allowed, then gathers consent,
 * whose callback calls it again; _isInitialized keeps that second call from starting the SDK
 * twice. Each call resumes the clock before anything else. The SDK's status is copied and passed
 * through MainThreadDispatcher before a field here changes.
 */
#include "game/ads/GoogleMobileAdsController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/GoogleMobileAdsConsentController.h"
#include "game/ads/MainThreadDispatcher.h"

void GoogleMobileAdsController::Awake() {
    if (auto* cur = Current(); cur && cur != this) {
        engine::Destroy(gameObject());
        return;
    }
    MonoSingleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

void GoogleMobileAdsController::ResumeGame() {
    // Works once: the 30 s timer or a second initialise call must not overwrite a time scale the
    // game has set since.
    if (_isDidResumeGame) return;
    _isDidResumeGame = true;
    engine::Time::setTimeScale(1);
}

void GoogleMobileAdsController::Start() {
    // A duplicate turned away in Awake must neither stop the clock nor gather consent again.
    if (Current() != this) return;
    engine::Time::setTimeScale(0);
    engine::Ref<GoogleMobileAdsController> self(this);
    // Counted in real time, because a scaled timer would never fire while the time scale is 0.
    engine::Tweens::DelayedCall(30, [self] {
        if (auto* s = self.Get()) s->ResumeGame();
    }, /*ignoreTimeScale=*/true);

    if (platform::Platform* p = services::Phone()) {
        platform::gma::RequestConfiguration config;
        config.TestDeviceIds = {"SIMULATOR", p->settings().testDeviceHash};
        p->mobileAds().SetRequestConfiguration(config);
    }
    GoogleMobileAdsConsentController* consent = GoogleMobileAdsConsentController::Instance();
    if (consent && consent->CanRequestAds()) InitializeGoogleMobileAds();
    engine::Log::Info("Google Mobile Ads gathering consent.");
    if (consent) consent->GatherConsent(services::Bound(this, &GoogleMobileAdsController::OnConsentGathered));
}

void GoogleMobileAdsController::OnConsentGathered(std::optional<std::string> error) {
    if (error) {
        engine::Log::Error("Failed to gather consent with error: " + *error);
    } else {
        platform::Platform* p = services::Phone();
        engine::Log::Info(std::string("Google Mobile Ads consent updated: ") +
                          (p ? platform::ump::ConsentStatusName(p->consent().GetConsentStatus()) : "Unknown"));
    }
    // Called after an error too: it resumes the clock and asks CanRequestAds itself.
    InitializeGoogleMobileAds();
}

void GoogleMobileAdsController::InitializeGoogleMobileAds() {
    ResumeGame();
    if (_isInitialized.has_value()) return;
    GoogleMobileAdsConsentController* consent = GoogleMobileAdsConsentController::Current();
    if (!consent || !consent->CanRequestAds()) {
        engine::Log::Info("Consent does not allow ad requests; the ad SDKs stay off.");
        return;
    }
    if (AdsManager* ads = AdsManager::instance()) ads->InitAds();
    // Set before the SDK is called, so a call made while the answer is pending stops at the guard
    // above.
    _isInitialized = false;
    engine::Log::Info("Google Mobile Ads Initializing.");
    platform::Platform* p = services::Phone();
    if (!p) return;
    engine::Ref<GoogleMobileAdsController> self(this);
    p->mobileAds().Initialize([self](const platform::gma::InitializationStatus* status) {
        // Arrives on the SDK thread.
        std::optional<platform::gma::InitializationStatus> copy;
        // The queued action runs after this callback has returned, so it takes a copy and not the
        // pointer.
        if (status) copy = *status;
        MainThreadDispatcher::Enqueue([self, copy] {
            GoogleMobileAdsController* s = self.Get();
            if (!s) return;
            if (!copy) {
                engine::Log::Error("Google Mobile Ads initialization failed.");
                // Back to none, so a later call can pass the guard and try again.
                s->_isInitialized.reset();
                return;
            }
            for (const auto& [name, adapter] : copy->adapters)
                engine::Log::Info(fmt::format("Adapter {} is {}", name,
                                              adapter.InitializationState == platform::gma::AdapterState::Ready
                                                  ? "Ready"
                                                  : "NotReady"));
            engine::Log::Info("Google Mobile Ads initialization complete.");
            s->_isInitialized = true;
            if (AppOpenAdManager* aoa = AppOpenAdManager::instance()) aoa->Init();
        });
    });
}
