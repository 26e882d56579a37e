/*
 * Loads an app-open ad ahead of time, shows it on request and loads the next one once it closes or
 * fails to show. LoadAd passes its result to OnLoaded, which keeps the ad or tries again.
 * ShowAdIfAvailable subscribes to the ad's events and parks the caller's continuation in
 * actionFullAds; OnPaid, OnClosed and OnFailedToShow release it. OnApplicationPause measures the
 * time away and opens the Loading_AOA overlay rather than showing the ad itself.
 */
#include "game/ads/AppOpenAdManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "game/ads/AdsManager.h"
#include "game/ads/Loading_AOA.h"
#include "game/ads/MainThreadDispatcher.h"
#include "game/services/AdRevenueReport.h"
#include "game/services/RemoteConfigControl.h"
#include "platform/LocalClock.h"

namespace {
const engine::ProcessState::Registrar kResetStatics{engine::ProcessState::Stage::Run, [] {
    AppOpenAdManager::actionFullAds = nullptr;
    AppOpenAdManager::ResumeFromAds = false;
}};
}  // namespace

void AppOpenAdManager::Awake() {
    if (AppOpenAdManager* cur = Current(); cur && cur != this) {
        engine::Destroy(gameObject());
        return;
    }
    MonoSingleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

void AppOpenAdManager::OnDestroy() { adSubs_.Clear(); }

void AppOpenAdManager::Init() { LoadAd(); }

void AppOpenAdManager::LoadAd() {
    if (ad) return;
    platform::Platform* p = services::Phone();
    if (!p) return;
    engine::Log::Error("------------------------App open ad is loading...");
    RemoteConfigControl* rc = RemoteConfigControl::instance();
    const std::string unit = rc ? rc->open_ad_id : p->settings().admobAppOpenId;
    // The result arrives on the SDK thread; it is handled on the main thread.
    engine::Ref<AppOpenAdManager> self(this);
    p->mobileAds().LoadAppOpenAd(unit, [self](std::shared_ptr<platform::gma::AppOpenAd> loaded,
                                              const platform::gma::AdError* error) {
        // The SDK passes the error as a bare pointer, so its text is copied into a string the
        // queued task can own.
        std::string message = error ? error->GetMessage() : std::string();
        const bool failed = error != nullptr;
        MainThreadDispatcher::Enqueue([self, loaded, message, failed] {
            if (AppOpenAdManager* s = self.Get()) s->OnLoaded(failed ? nullptr : loaded, failed ? message : "");
        });
    });
}

void AppOpenAdManager::OnLoaded(std::shared_ptr<platform::gma::AppOpenAd> loaded, std::string error) {
    if (!loaded) {
        engine::Log::Error("======Failed to load the ad. " + error);
        // Counts attempts: the first two failures move it from 1 to 2 and then 3, each with an
        // immediate reload. A third makes it 4, which resets it to 1 and stops until LoadAd is
        // called again.
        ++tierIndex;
        if (tierIndex <= 3) LoadAd();
        else tierIndex = 1;
        return;
    }
    engine::Log::Error("-======App open ad is loaded.");
    ad = std::move(loaded);
    tierIndex = 1;
    actionFullAds = nullptr;
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> actionDone) {
    // Holds actionDone by reference, so it is usable only for the early returns, before actionDone
    // is moved into actionFullAds.
    auto done = [&actionDone] {
        if (actionDone) actionDone();
    };
    AdsManager* ads = AdsManager::instance();
    if ((ads && ads->isDebug) || (ads && ads->IsNoAds())) return done();
    RemoteConfigControl* rc = RemoteConfigControl::instance();
    if (rc && !rc->open_ad_on_off) return done();
    if (!ad || isShowingAd) return done();
    engine::Log::Error("=====show aoa");
    // The handlers only queue their work on the main thread.
    adSubs_.Clear();
    engine::Ref<AppOpenAdManager> self(this);
    auto queue = [self](void (AppOpenAdManager::*m)()) {
        return [self, m] {
            MainThreadDispatcher::Enqueue([self, m] {
                if (AppOpenAdManager* s = self.Get()) (s->*m)();
            });
        };
    };
    adSubs_.Add(ad->OnAdFullScreenContentClosed, queue(&AppOpenAdManager::OnClosed));
    adSubs_.Add(ad->OnAdFullScreenContentFailed,
                [q = queue(&AppOpenAdManager::OnFailedToShow)](const platform::gma::AdError&) { q(); });
    adSubs_.Add(ad->OnAdFullScreenContentOpened, queue(&AppOpenAdManager::OnOpened));
    adSubs_.Add(ad->OnAdImpressionRecorded,
                [] { MainThreadDispatcher::Enqueue([] { engine::Log::Info("Recorded ad impression"); }); });
    adSubs_.Add(ad->OnAdPaid, [self](const platform::gma::AdValue& v) {
        const int64_t micros = v.Value;
        MainThreadDispatcher::Enqueue([self, micros] {
            if (AppOpenAdManager* s = self.Get()) s->OnPaid(micros);
        });
    });
    // Stored before Show, as are the subscriptions above, so that the handlers of this show find
    // the continuation in place.
    actionFullAds = std::move(actionDone);
    ad->Show();
}

void AppOpenAdManager::OnClosed() {
    adSubs_.Clear();
    // The ad must be dropped before LoadAd below, which returns at once while one is held.
    ad.reset();
    isShowingAd = false;
    services::RunAndClear(actionFullAds);
    LoadAd();
}

void AppOpenAdManager::OnFailedToShow() {
    adSubs_.Clear();
    ad.reset();
    services::RunAndClear(actionFullAds);
    LoadAd();
}

void AppOpenAdManager::OnOpened() {
    engine::Log::Info("Displayed app open ad");
    isShowingAd = true;
}

void AppOpenAdManager::OnPaid(int64_t micros) {
    // The continuation is released here too, so a payment reported before the close lets the
    // caller go on while the ad may still be open.
    services::RunAndClear(actionFullAds);
    if (ad) AdRevenueReport::AppOpen(micros, ad->GetAdUnitID());
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    AdsManager* ads = AdsManager::instance();
    if (ads && ads->isDebug) return;
    if (paused) {
        timePause = platform::LocalClock::Now();
        return;
    }
    if (ResumeFromAds || isStart) return;
    RemoteConfigControl* rc = RemoteConfigControl::instance();
    const int capping = rc ? rc->open_ad_capping_time : 25;
    // With the fallback of 25, a pause at second 1000 shows nothing on a resume at 1024 (24 away)
    // but opens the overlay at 1025.
    if (platform::LocalClock::Now() - timePause >= capping) {
        engine::Log::Info(fmt::format("{} | {} | {}", paused ? "True" : "False", ResumeFromAds ? "True" : "False",
                                      isStart ? "True" : "False"));
        if (Loading_AOA::IsAvailable()) Loading_AOA::Instance()->Show();
    }
}
