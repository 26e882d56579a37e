// The mediation SDK as the game uses it: start-up, interstitial, rewarded,
// banner and MREC ads, and their callbacks. Callbacks are delivered on the
// main thread (during the platform pump), where the game handles them.
#pragma once

#include <string>

#include "platform/AdScreen.h"
#include "platform/Event.h"

namespace platform::max {

// Passed to handlers by reference, so a handler that needs it after the call should keep a copy.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;       // "INTER", "REWARDED", "BANNER", "MREC"
    std::string networkName;
    std::string placement;
    // A fraction of whole dollars, unlike the micros in gma::AdValue: 0.01 here would be 10000
    // there.
    double revenue = 0;         // US dollars
};

// Failures have events of their own, so receiving one of these already means failure, whatever the
// code.
struct ErrorInfo {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

// A default-made configuration reads as not initialised.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// Callbacks of one full-screen format.
struct FullScreenEvents {
    Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
    Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    // A failed display still has a loaded ad to describe, so it carries both the error and the ad;
    // a failed load carries only the error.
    Event<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    Event<const std::string&, const AdInfo&> OnAdClickedEvent;
    Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
    Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
};
// Extends the full-screen set, so code taking FullScreenEvents& can serve both formats. Pass it by
// reference: each Event holds a mutex and cannot be copied.
struct RewardedEvents : FullScreenEvents {
    Event<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
};
// Callbacks of a view ad (banner, MREC).
struct AdViewEvents {
    Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
    Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    Event<const std::string&, const AdInfo&> OnAdClickedEvent;
    Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
};

// Requests go in through the virtual calls and outcomes come back through the public events, which
// belong to this object. Platform::Start builds a new one, so handlers must be added again after
// it.
class MaxSdk {
public:
    virtual ~MaxSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Returns no result. Add the handler to OnSdkInitializedEvent before calling, since an Event
    // does not replay a past call to late handlers.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual SdkConfiguration GetSdkConfiguration() const = 0;
    Event<const SdkConfiguration&> OnSdkInitializedEvent;

    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    // The default placement comes from the type the call is made through, so overrides should
    // repeat the same default.
    virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement = "") = 0;
    FullScreenEvents Interstitial;

    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement = "") = 0;
    RewardedEvents Rewarded;

    // Creating and showing are separate calls, and the position given here can be changed later
    // with UpdateBannerPosition.
    virtual void CreateBanner(const std::string& adUnit, AdPosition pos) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, Color c) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    virtual void UpdateBannerPosition(const std::string& adUnit, AdPosition pos) = 0;
    AdViewEvents Banner;

    virtual void CreateMRec(const std::string& adUnit, AdPosition pos) = 0;
    virtual void DestroyMRec(const std::string& adUnit) = 0;
    virtual void ShowMRec(const std::string& adUnit) = 0;
    virtual void HideMRec(const std::string& adUnit) = 0;
    // An implementation must override both overloads; overriding one alone hides the other and
    // leaves the class abstract.
    virtual void UpdateMRecPosition(const std::string& adUnit, AdPosition pos) = 0;
    // Top-left corner in density-independent pixels.
    virtual void UpdateMRecPosition(const std::string& adUnit, float xDp, float yDp) = 0;
    AdViewEvents MRec;

    // Pixels per density-independent pixel, for turning screen pixels into the units
    // UpdateMRecPosition takes: at density 3, 300 pixels are 100 dp.
    virtual float GetScreenDensity() const = 0;
};

}  // namespace platform::max
