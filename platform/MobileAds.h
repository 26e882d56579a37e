// Google Mobile Ads as the game uses it: start-up with adapter statuses, the
// request configuration, app-open ads and native ads. Every callback arrives
// on the SDK's own thread, never on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace platform::gma {

struct AdError {
    int code = 0;
    std::string message;
    std::string GetMessage() const { return message; }
};

struct AdValue {
    int64_t Value = 0;  // micros of the currency
    std::string CurrencyCode = "USD";
};

enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
    AdapterState InitializationState = AdapterState::NotReady;
    std::string Description;
};
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

struct RequestConfiguration {
    std::vector<std::string> TestDeviceIds;
};

class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual void Show() = 0;
    virtual std::string GetAdUnitID() const = 0;
    virtual void Destroy() = 0;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdImpressionRecorded;
    Event<const AdValue&> OnAdPaid;
};

class NativeAd {
public:
    virtual ~NativeAd() = default;
    // Textures are named sprites of the simulated network.
    virtual std::string GetIconTexture() const = 0;
    virtual std::string GetAdChoicesLogoTexture() const = 0;
    virtual std::string GetHeadlineText() const = 0;
    virtual std::string GetCallToActionText() const = 0;
    virtual std::string GetAdvertiserText() const = 0;
    // Registering a view makes taps on it count as ad clicks; `view` is the
    // caller's handle (an object name or path).
    virtual bool RegisterIconImageGameObject(const std::string& view) = 0;
    virtual bool RegisterAdChoicesLogoGameObject(const std::string& view) = 0;
    virtual bool RegisterHeadlineTextGameObject(const std::string& view) = 0;
    virtual bool RegisterCallToActionGameObject(const std::string& view) = 0;
    virtual bool RegisterAdvertiserTextGameObject(const std::string& view) = 0;
    // A tap on one of the registered views: the SDK opens the advertiser's
    // page and reports the click (and the return, as closed) on its loader.
    // Taps on views never registered are not clicks; false then.
    virtual bool PerformClick(const std::string& view) = 0;
};

class AdLoader {
public:
    virtual ~AdLoader() = default;
    virtual void LoadAd() = 0;
    Event<const std::shared_ptr<NativeAd>&> OnNativeAdLoaded;
    Event<const AdError&> OnAdFailedToLoad;
    Event<> OnNativeAdClicked;
    Event<> OnNativeAdClosed;
};

using AppOpenLoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;

class MobileAds {
public:
    virtual ~MobileAds() = default;
    // The callback gets null when initialisation failed.
    virtual void Initialize(std::function<void(const InitializationStatus*)> done) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnit, AppOpenLoadCallback done) = 0;
    virtual std::shared_ptr<AdLoader> CreateNativeAdLoader(const std::string& adUnit) = 0;
};

}  // namespace platform::gma
