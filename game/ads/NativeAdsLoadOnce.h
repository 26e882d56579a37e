// One native ad for one panel's slot: requested when the slot first comes
// up, asked for again with a growing pause (4, 8, 8 s ...) while none
// arrives, and laid out in the slot's widget on the first frame the panel is
// fully shown. It loads once: a shown ad is never replaced. Every SDK
// notification is handed to the main thread before it touches a field.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/ItemNativeAds.h"
#include "game/services/ServiceBinding.h"
#include "platform/MobileAds.h"

class NativeAdsLoadOnce : public engine::Component {
public:
    engine::Ref<ItemNativeAds> itemNativeAds;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // the host panel's; filled only at alpha 1
    std::shared_ptr<platform::gma::NativeAd> adNative;
    bool nativeLoaded = false;
    bool _hasAd = false;
    float temp = 1;        // retry exponent
    std::string idNative;  // the Ad Manager path of the slot (not used for loading)

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void RequestNativeAd();
    // The seconds before the next request after a failure with this exponent.
    static float RetryDelay(float exponent);

    // SDK notifications, on the main thread.
    void HandleNativeAdLoaded(std::shared_ptr<platform::gma::NativeAd> ad);
    void HandleAdFailedToLoad(const std::string& message);

    int requests() const { return requests_; }

private:
    void Load();
    std::shared_ptr<platform::gma::AdLoader> loader_;
    services::Subscriptions subs_;
    engine::Tween retry_;
    int requests_ = 0;
};
