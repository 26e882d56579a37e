// The one place the game shows interstitial, rewarded, banner and MREC ads
// through. Callers pass a continuation to ShowAdUnit (it runs exactly once:
// at once when no ad shows, else when the ad closes or fails) and a reward to
// ShowRewardVideo (it runs only when the reward is earned), and say which
// bottom-of-screen ad their screen wants. Switches and intervals are read
// from the remote configuration at the moment of use. The first instance
// serves the whole run.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/services/ServiceBinding.h"
#include "game/core/MonoSingleton.h"
#include "platform/MaxSdk.h"

class AdsManager : public Pylo::Runtime::MonoSingleton<AdsManager> {
public:
    static AdsManager* instance() { return Current(); }

    static constexpr float MRECX_DP = 300, MRECY_DP = 250;
    static constexpr int BannerBottomCenter = static_cast<int>(platform::AdPosition::BottomCenter);

    // Scene values.
    bool isDebug = false;
    engine::Ref<engine::Object> objMrecColapp;  // overlay shown with the collapsible MREC; carries the close button

    // Run-time state.
    bool doneAdsInterval = true;
    engine::RoutineHandle _intervalInterCon;
    bool isAdsShowing = false;
    bool isBannerShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int tracking_timeLoadAds = 0;
    std::string MrecAdUnitId;
    float screenDensity = 0;
    float mrecBottomX = 0, mrecBottomY = 0;
    bool _isMrecLoaded = false;
    bool isDoneIntervalMrec = true;
    bool _isShowingMrec = true;
    engine::TweenHandle _tweenLoop;
    engine::RoutineHandle _intervalMrecCon;
    float waitRewarded = 0.2f;
    // Real seconds after a rewarded ad closes during which its "reward
    // received" may still arrive (networks report the two in either order).
    float rewardGraceAfterClose = 5.0f;

    static inline std::function<void()> actionFullAds;
    static inline std::function<void()> actionRewarded;
    static inline std::string forceAdsPosition;
    static inline std::string rewardAdsPosition;

    void Awake() override;
    void OnDestroy() override;

    void InitAds();
    void ShowAdUnit(std::function<void()> actionDone, const std::string& position,
                    std::function<void()> hasAd = nullptr, bool ignore_ads_interval = false);
    void ShowRewardVideo(std::function<void()> actionDone, const std::string& position);
    void ShowBanner(int bannerPosition = BannerBottomCenter);
    void HideBanner();
    void ToggleBannerVisibility();
    void ShowMrecCollap(bool isIgnoreCapping);
    void HideMrecCollap(bool isHideMrec, bool isShowBanner);
    void ShowMRECsBottom(bool isHideBanner);
    void ShowMRECsTop(bool isHideBanner);
    void ShowMRECsCenter();
    void ShowMRECsCustom();
    void HideMRECs(bool isShowBanner);
    bool IsShowingMrec() const { return _isShowingMrec; }
    void SetOnHideMRECCanShowAOA();
    void SetDone();
    bool IsDone() const;
    bool IsNoAds() const;
    bool CheckInternet() const;
    void ReinitAdSdk();
    void TryInitAndRequestAd();
    void CheckBanner();
    void CheckResetAdsInterval();
    void ShowMessage(const std::string& msg);
    void LogAdEvent(const std::string& evName, const std::string& placement, const std::string& error);

    // The close button of the collapsible MREC (wired to btnCloseMrecCollap).
    void OnCloseMrecCollap();

    void LoadInterstitial();
    void LoadRewardedAd();
    void SetAdsInterval();
    void SetAdsIntervalMrec();
    // Whether consent allowed the ad SDK to start this run.
    bool sdkStartRequested() const { return sdkStartRequested_; }

private:
    void InitializeBannerAds();
    void InitializeMRecAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void DelayInitBanner();
    // Consent let the SDK start this run and still allows ad requests.
    bool AdsAllowed() const;
    void ShowMRECsHandel();
    // Takes the remote MREC unit id into MrecAdUnitId; an MREC made with
    // another id is destroyed and made again with this one (not loaded yet).
    void UseCurrentMrecUnit();
    void CollapseMrec();
    void RemoveListen();
    void After(float seconds, void (AdsManager::*method)());
    engine::Routine PayReward();
    engine::Routine DropUnearnedReward(int show);

    void OnSdkInitialized(const platform::max::SdkConfiguration& config);
    void OnInterstitialLoadedEvent(const std::string& unit, const platform::max::AdInfo& info);
    void OnInterstitialLoadFailedEvent(const std::string& unit, const platform::max::ErrorInfo& error);
    void OnInterstitialDisplayedEvent(const std::string& unit, const platform::max::AdInfo& info);
    void OnInterstitialDisplayFailedEvent(const std::string& unit, const platform::max::ErrorInfo& error,
                                          const platform::max::AdInfo& info);
    void OnInterstitialClickedEvent(const std::string& unit, const platform::max::AdInfo& info);
    void OnInterstitialHiddenEvent(const std::string& unit, const platform::max::AdInfo& info);
    void OnRewardedAdLoadedEvent(const std::string& unit, const platform::max::AdInfo& info);
    void OnRewardedAdLoadFailedEvent(const std::string& unit, const platform::max::ErrorInfo& error);
    void OnRewardedAdDisplayedEvent(const std::string& unit, const platform::max::AdInfo& info);
    void OnRewardedAdDisplayFailedEvent(const std::string& unit, const platform::max::ErrorInfo& error,
                                        const platform::max::AdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& unit, const platform::max::AdInfo& info);
    void OnRewardedAdHiddenEvent(const std::string& unit, const platform::max::AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& unit, const platform::max::Reward& reward,
                                         const platform::max::AdInfo& info);
    void OnBannerAdLoadedEvent(const std::string& unit, const platform::max::AdInfo& info);
    void OnBannerAdLoadFailedEvent(const std::string& unit, const platform::max::ErrorInfo& error);
    void OnMRecAdLoadedEvent(const std::string& unit, const platform::max::AdInfo& info);
    void OnMRecAdLoadFailedEvent(const std::string& unit, const platform::max::ErrorInfo& error);
    void OnAdRevenuePaidEvent(const std::string& unit, const platform::max::AdInfo& info);

    std::string mrecCreatedId_;  // the unit the MREC was made with; empty before
    bool sdkStartRequested_ = false;
    bool sdkInitSubscribed_ = false;
    bool rewardPending_ = false;  // an earned reward waits for its payout
    int rewardedShow_ = 0;        // counts rewarded shows, so a late drop spares a newer reward
    engine::RoutineHandle rewardGrace_;
    services::Subscriptions sdkSubs_, interSubs_, rewardedSubs_, bannerSubs_, mrecSubs_;
};
