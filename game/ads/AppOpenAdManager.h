// Keeps one app-open ad loaded and shows it at cold start (asked by the
// loading flow) and when the player returns after long enough away (through
// the Loading_AOA overlay). Google's callbacks arrive on the SDK thread and
// are handed to the main thread through MainThreadDispatcher; all state
// changes happen there. The first instance serves the whole run.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/services/ServiceBinding.h"
#include "game/core/MonoSingleton.h"
#include "platform/MobileAds.h"

class AppOpenAdManager : public Pylo::Runtime::MonoSingleton<AppOpenAdManager> {
public:
    static AppOpenAdManager* instance() { return Current(); }

    std::shared_ptr<platform::gma::AppOpenAd> ad;
    bool isShowingAd = false;
    int tierIndex = 1;
    bool isStart = true;
    int64_t timePause = 0;  // local clock seconds of the last pause

    static inline std::function<void()> actionFullAds;
    // Set while the game is left for one of its own ads: the coming resume
    // shows no app-open ad. Atomic because SDK-thread code may read it.
    static inline std::atomic<bool> ResumeFromAds{false};
    static inline bool ConfigResumeApp = true;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Init();
    void LoadAd();
    void ShowAdIfAvailable(std::function<void()> actionDone);
    bool IsAdAvailable() const { return static_cast<bool>(ad); }
    bool CanShowAds() const { return ad && !isShowingAd; }

private:
    void OnLoaded(std::shared_ptr<platform::gma::AppOpenAd> loaded, std::string error);
    void OnClosed();
    void OnFailedToShow();
    void OnOpened();
    void OnPaid(int64_t micros);
    services::Subscriptions adSubs_;
};
