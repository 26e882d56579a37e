/*
 * Requests a native ad, retries after failures and lays the ad out once its panel is fully
 * visible. Awake queues the first Load; the SDK's answers come back through MainThreadDispatcher
 * to the two Handle methods. Success only sets nativeLoaded, and Update does the layout later,
 * while failure schedules another request. Queued work holds a Ref and does nothing once the slot
 * is gone.
 */
#include "game/ads/NativeAdsLoadOnce.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MainThreadDispatcher.h"
#include "game/services/RemoteConfigControl.h"

void NativeAdsLoadOnce::Awake() {
    if (platform::Platform* p = services::Phone()) idNative = p->settings().adManagerNativePath;
    RequestNativeAd();
}

void NativeAdsLoadOnce::OnDestroy() {
    retry_.Kill();
    // The subscriptions hang on the loader's events, so they are dropped before the loader is
    // released.
    subs_.Clear();
    loader_.reset();
}

// Doubles with each failure up to 8 s. temp starts at 1 and is raised before the call, so the
// first failure gives 2^2 = 4 s, the second 2^3 = 8 s, and later ones stay at 8.
float NativeAdsLoadOnce::RetryDelay(float exponent) { return std::pow(2.0f, std::min(3.0f, exponent)); }

void NativeAdsLoadOnce::RequestNativeAd() {
    engine::Ref<NativeAdsLoadOnce> self(this);
    MainThreadDispatcher::Enqueue([self] {
        if (NativeAdsLoadOnce* me = self.Get()) me->Load();
    });
}

void NativeAdsLoadOnce::Load() {
    AdsManager* ads = AdsManager::instance();
    if (ads && ads->isDebug) return;
    platform::Platform* p = services::Phone();
    if (!p) {
        engine::Log::Info("No ad services: the native ad is not requested");
        return;
    }
    RemoteConfigControl* rc = RemoteConfigControl::instance();
    // Remote config, when present, takes precedence over the unit id in the platform settings.
    const std::string unit = rc ? rc->native_ad_id : p->settings().admobNativeId;
    ++requests_;
    // Detach from the previous loader before replacing it, so an old request can no longer report
    // here.
    subs_.Clear();
    loader_ = p->mobileAds().CreateNativeAdLoader(unit);
    // The SDK calls these on its own thread; each only queues its work.
    engine::Ref<NativeAdsLoadOnce> self(this);
    subs_.Add(loader_->OnNativeAdLoaded, [self](const std::shared_ptr<platform::gma::NativeAd>& ad) {
        std::shared_ptr<platform::gma::NativeAd> copy = ad;
        MainThreadDispatcher::Enqueue([self, copy] {
            if (NativeAdsLoadOnce* me = self.Get()) me->HandleNativeAdLoaded(copy);
        });
    });
    subs_.Add(loader_->OnAdFailedToLoad, [self](const platform::gma::AdError& e) {
        std::string message = e.GetMessage();
        MainThreadDispatcher::Enqueue([self, message] {
            if (NativeAdsLoadOnce* me = self.Get()) me->HandleAdFailedToLoad(message);
        });
    });
    // A click is the player leaving for the advertiser: the return is no
    // app-open moment, whether or not this slot still exists.
    subs_.Add(loader_->OnNativeAdClicked, [] {
        MainThreadDispatcher::Enqueue([] {
            engine::Log::Info("Native ad clicked");
            AppOpenAdManager::ResumeFromAds = true;
        });
    });
    subs_.Add(loader_->OnNativeAdClosed, [] {
        MainThreadDispatcher::Enqueue([] {
            engine::Log::Info("Back from the native ad");
            AppOpenAdManager::ResumeFromAds = false;
        });
    });
    loader_->LoadAd();
}

void NativeAdsLoadOnce::HandleNativeAdLoaded(std::shared_ptr<platform::gma::NativeAd> ad) {
    if (!ad) return;
    engine::Log::Info("Native ad loaded");
    adNative = std::move(ad);
    // A failure after a success therefore starts lower, at 2^1 = 2 s.
    temp = 0;
    nativeLoaded = true;
    _hasAd = true;
}

void NativeAdsLoadOnce::HandleAdFailedToLoad(const std::string& message) {
    temp += 1;
    const float delay = RetryDelay(temp);
    engine::Log::Info(fmt::format("Native ad failed to load: {}; asking again in {} s", message, delay));
    engine::Ref<NativeAdsLoadOnce> self(this);
    // At most one retry is pending; a second failure replaces the timer instead of adding one.
    retry_.Kill();
    retry_ = engine::Tweens::DelayedCall(delay, [self] {
        if (NativeAdsLoadOnce* me = self.Get()) me->RequestNativeAd();
    }).SetLink(this);
}

void NativeAdsLoadOnce::Update() {
    if (!nativeLoaded) return;
    engine::CanvasGroup* group = canvasGroup.Get();
    // nativeLoaded stays set while the panel is hidden or fading, so the layout waits for alpha to
    // reach exactly 1.
    if (!group || group->alpha != 1.0f) return;
    // Cleared before the layout, so one that throws is not tried again each frame.
    nativeLoaded = false;
    ItemNativeAds* item = itemNativeAds.Get();
    if (!item) return;
    try {
        // Laid out once: the stand-in still up means this is the first time.
        engine::Object* placeholder = item->load.Get();
        if (placeholder ? placeholder->activeSelf() : !item->hasAd) {
            item->Fill(adNative);
            item->SetActive(true);
        }
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Native ad could not be laid out: ") + e.what());
    }
}
