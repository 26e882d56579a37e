// The ad manager: every ad format the game shows, from start-up to revenue.
//
// Sections:
//   helpers             remote values, attribution events, retry back-off
//   lifecycle           one manager across scenes, delayed calls
//   start-up            starting the ad SDK and the first requests
//   interstitial        loading, the interval between ads, showing, events
//   rewarded            loading, showing, paying the reward, events
//   revenue             paid events to the revenue report
//   banner              the banner, shown and hidden
//   MREC                the medium rectangle at its positions
//   collapsible MREC    the MREC that folds to a banner, its interval
//   small operations    no-ads and done flags, reachability, toasts, ad events
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/services/AdRevenueReport.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigControl.h"

using platform::AdPosition;
using namespace platform::max;

namespace {

// The ad closers of one run never fire in the next.
const engine::ProcessState::Registrar kResetCallbacks{engine::ProcessState::Stage::Run, [] {
    AdsManager::actionFullAds = nullptr;
    AdsManager::actionRewarded = nullptr;
}};

// ---- helpers -------------------------------------------------------------------------

// A remote value, or its built-in value when the configuration is missing.
template <class T>
T Remote(T RemoteConfigControl::*field, T builtIn) {
    RemoteConfigControl* rc = RemoteConfigControl::instance();
    return rc ? rc->*field : builtIn;
}

void SendAf(const std::string& name) {
    if (platform::Platform* p = services::Phone()) p->appsFlyer().SendEvent(name, {});
}

// Doubles the wait with each attempt up to the sixth: attempt 1 gives 2 seconds, attempt 3 gives
// 8, and attempt 6 or later stays at 64.
float Backoff(int attempt) { return static_cast<float>(std::pow(2.0, std::min(6, attempt))); }

// The callable is taken by value so that it lives in the coroutine frame; the caller's own copy is
// gone by the time the wait ends.
engine::Routine Delay(float seconds, std::function<void()> fn) {
    co_await engine::Wait::Seconds(seconds);
    fn();
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------

void AdsManager::Awake() {
    // A duplicate leaves before MonoSingleton::Awake, so the first manager stays the current one
    // with its subscriptions and pending continuations.
    if (AdsManager* cur = Current(); cur && cur != this) {
        engine::Destroy(gameObject());
        return;
    }
    MonoSingleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
    // An id already set on the object wins; the settings only fill an empty one.
    if (MrecAdUnitId.empty())
        if (platform::Platform* p = services::Phone()) MrecAdUnitId = p->settings().maxMrecId;
}

void AdsManager::OnDestroy() {
    sdkSubs_.Clear();
    interSubs_.Clear();
    rewardedSubs_.Clear();
    bannerSubs_.Clear();
    mrecSubs_.Clear();
    // The two continuations are static, shared by all instances. A duplicate being destroyed must
    // not drop what the live manager still owes its caller, so only the current one clears them.
    if (Current() == this) {
        actionFullAds = nullptr;
        actionRewarded = nullptr;
    }
}

// Calls a method of this manager after a wait. The Ref is looked up again when the wait ends, so
// nothing is called on a manager destroyed meanwhile.
void AdsManager::After(float seconds, void (AdsManager::*method)()) {
    engine::Ref<AdsManager> self(this);
    StartCoroutine(Delay(seconds, [self, method] {
        if (AdsManager* s = self.Get()) (s->*method)();
    }));
}

// ---- start-up ---------------------------------------------------------------------

void AdsManager::InitAds() {
    platform::Platform* p = services::Phone();
    if (!p) return;
    // Raised before the SDK answers: AdsAllowed and ReinitAdSdk both test it, and neither lets
    // anything through until InitAds has been called once.
    sdkStartRequested_ = true;
    // InitAds runs again through ReinitAdSdk when the first start did not finish. The flag keeps a
    // second subscription from running OnSdkInitialized twice for one start.
    if (!sdkInitSubscribed_) {
        sdkInitSubscribed_ = true;
        sdkSubs_.Add(p->max().OnSdkInitializedEvent, services::Bound(this, &AdsManager::OnSdkInitialized));
    }
    p->max().SetSdkKey(p->settings().maxSdkKey);
    p->max().InitializeSdk();
}

// Each format subscribes to its events here and books its first request for later, so the requests
// are spread out: the banner after 0.25 seconds, interstitial and rewarded after 1, the MREC after
// 2.
void AdsManager::OnSdkInitialized(const SdkConfiguration&) {
    engine::Log::Info("MAX SDK Initialized");
    InitializeBannerAds();
    InitializeMRecAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void AdsManager::ReinitAdSdk() {
    platform::Platform* p = services::Phone();
    // Only a run whose consent allowed ads ever starts the SDK.
    if (!p || !sdkStartRequested_ || !CheckInternet() || p->max().IsInitialized()) return;
    InitAds();
}

bool AdsManager::AdsAllowed() const {
    platform::Platform* p = services::Phone();
    return p && sdkStartRequested_ && p->consent().CanRequestAds();
}

void AdsManager::TryInitAndRequestAd() {
    // Nothing is requested, and no banner made, before consent allows ads.
    if (!AdsAllowed()) return;
    // Starts the SDK again only if it is still down and the network is reachable. The loads below
    // may therefore run before it is up: LoadRewardedAd then just returns, while LoadInterstitial
    // books its own retry.
    ReinitAdSdk();
    LoadRewardedAd();
    LoadInterstitial();
    // Before the SDK is up, its start-up callback makes the banner.
    if (services::Phone()->max().IsInitialized()) InitializeBannerAds();
}

// ---- interstitial -------------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
    platform::Platform* p = services::Phone();
    if (!p) return;
    auto& ev = p->max().Interstitial;
    // Old subscriptions go first, so initializing again never makes one ad event run its handler
    // twice.
    interSubs_.Clear();
    interSubs_.Add(ev.OnAdLoadedEvent, services::Bound(this, &AdsManager::OnInterstitialLoadedEvent));
    interSubs_.Add(ev.OnAdLoadFailedEvent, services::Bound(this, &AdsManager::OnInterstitialLoadFailedEvent));
    interSubs_.Add(ev.OnAdDisplayedEvent, services::Bound(this, &AdsManager::OnInterstitialDisplayedEvent));
    interSubs_.Add(ev.OnAdDisplayFailedEvent, services::Bound(this, &AdsManager::OnInterstitialDisplayFailedEvent));
    interSubs_.Add(ev.OnAdClickedEvent, services::Bound(this, &AdsManager::OnInterstitialClickedEvent));
    interSubs_.Add(ev.OnAdHiddenEvent, services::Bound(this, &AdsManager::OnInterstitialHiddenEvent));
    interSubs_.Add(ev.OnAdRevenuePaidEvent, services::Bound(this, &AdsManager::OnAdRevenuePaidEvent));
    After(1, &AdsManager::LoadInterstitial);
}

// Requests an interstitial unless one is already waiting. While the SDK is down, each call books
// the next with a growing delay (2, 4, 8 seconds and so on). Failed loads count on the same
// attempt counter, and a successful load sets it back to 0.
void AdsManager::LoadInterstitial() {
    engine::Log::Info("Load Full Ads");
    platform::Platform* p = services::Phone();
    if (!p || !p->max().IsInitialized()) {
        ++interstitialRetryAttempt;
        engine::Log::Info("ReLoad Full Ads - Max Not Ready");
        After(Backoff(interstitialRetryAttempt), &AdsManager::LoadInterstitial);
        return;
    }
    engine::Log::Info("Load Full Ads - Max Ready");
    const std::string& unit = p->settings().maxInterstitialId;
    if (p->max().IsInterstitialReady(unit)) {
        engine::Log::Info("Load Full Ads - AdsIsReady - Not Load");
        return;
    }
    p->max().LoadInterstitial(unit);
    // Kept in whole seconds for the load time reported by OnInterstitialLoadedEvent: a request at
    // 12.9 is stored as 12, and an ad loaded at 15.1 gives 15 - 12 = 3.
    tracking_timeLoadAds = static_cast<int>(engine::Time::time());
}

// Shows an interstitial or lets the caller go on at once. Each refusal (debug, the remote switch,
// no done_ads count yet, the interval still running, no ad ready) runs actionDone immediately.
// When an ad is shown, actionDone is stored instead, and the hidden or display-failed handler runs
// it.
void AdsManager::ShowAdUnit(std::function<void()> actionDone, const std::string& position,
                            std::function<void()> hasAd, bool ignore_ads_interval) {
    // Captures actionDone by reference, so it is good only inside this call and before the move
    // into actionFullAds below.
    auto done = [&actionDone] {
        if (actionDone) actionDone();
    };
    SendAf("af_inters_call_show");
    if (isDebug || !Remote(&RemoteConfigControl::inter_ad_on_off, true)) return done();
    forceAdsPosition = position;
    if (!IsDone()) return done();
    if (!ignore_ads_interval && !doneAdsInterval) return done();
    SendAf("af_inters_passed_capping_time");
    platform::Platform* p = services::Phone();
    const std::string unit = p ? p->settings().maxInterstitialId : "";
    if (!p || !p->max().IsInterstitialReady(unit)) return done();
    SendAf("af_inters_available");
    AppOpenAdManager::ResumeFromAds = true;
    engine::Log::Info("ad ready, show ad");
    // Closes the gate for the whole time the ad is up. It opens again when the wait started by
    // SetAdsInterval ends, so a second request in between continues without an ad unless it
    // ignores the interval.
    doneAdsInterval = false;
    // Stored before ShowInterstitial, so the continuation is already in place when a display event
    // arrives.
    actionFullAds = std::move(actionDone);
    isAdsShowing = true;
    if (hasAd) hasAd();
    p->max().ShowInterstitial(unit, position);
}

// Starts the interval afresh, dropping a wait already running, so it counts from the latest call:
// with the built-in 25 seconds, calls at 0 and 10 open the gate at 35. A reported reward calls
// this too, which keeps an interstitial from following closely on a rewarded ad.
void AdsManager::SetAdsInterval() {
    doneAdsInterval = false;
    if (_intervalInterCon) StopCoroutine(_intervalInterCon);
    engine::Ref<AdsManager> self(this);
    const float wait = static_cast<float>(Remote(&RemoteConfigControl::inter_ad_capping_time, 25));
    _intervalInterCon = StartCoroutine(Delay(wait, [self] {
        if (AdsManager* s = self.Get()) {
            s->doneAdsInterval = true;
            // The handle is cleared so that the next SetAdsInterval does not try to stop a
            // coroutine that has already finished.
            s->_intervalInterCon = {};
            engine::Log::Error(fmt::format("check log start {}", engine::Time::time()));
        }
    }));
}

void AdsManager::CheckResetAdsInterval() {
    // The flag is raised when an ad is shown and lowered here, not in the hidden handlers. The
    // first call after an ad therefore restarts the interval, and further calls do nothing.
    if (!isAdsShowing) return;
    engine::Log::Info("Reset AdsShowing");
    isAdsShowing = false;
    SetAdsInterval();
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    interstitialRetryAttempt = 0;
    const int took = static_cast<int>(engine::Time::time()) - tracking_timeLoadAds;
    LogAdEvent("ad_inter_load", fmt::format("InterstitialAdLoadedEvent_TimeLoad_{}", took), "");
}

void AdsManager::OnInterstitialLoadFailedEvent(const std::string&, const ErrorInfo& error) {
    ++interstitialRetryAttempt;
    After(Backoff(interstitialRetryAttempt), &AdsManager::LoadInterstitial);
    LogAdEvent("ad_inter_fail", "InterstitialAdLoadFailedEvent", error.message);
    SendAf("af_inters_load_fail  ");
}

void AdsManager::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) { SendAf("af_inters_displayed "); }

void AdsManager::OnInterstitialDisplayFailedEvent(const std::string&, const ErrorInfo& error, const AdInfo&) {
    engine::Log::Info("Interstitial failed to display with error code: " + error.message);
    // Only the interstitial's own continuation: a rewarded ad's pending
    // reward is never paid by another ad.
    services::RunAndClear(actionFullAds);
    // A failed display also costs a full interval, since ShowAdUnit closed the gate before trying
    // and something has to open it again.
    SetAdsInterval();
    After(0.5f, &AdsManager::LoadInterstitial);
    LogAdEvent("ad_inter_fail", "InterstitialAdShowFailedEvent", error.message);
}

void AdsManager::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {
    LogAdEvent("ad_inter_click", "InterstitialAdClickEvent_" + forceAdsPosition, "");
}

void AdsManager::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    // The continuation runs before the new interval starts.
    services::RunAndClear(actionFullAds);
    AppOpenAdManager::ResumeFromAds = false;
    SetAdsInterval();
    After(0.5f, &AdsManager::LoadInterstitial);
}

// ---- rewarded ----------------------------------------------------------------------

void AdsManager::InitializeRewardedAds() {
    platform::Platform* p = services::Phone();
    if (!p) return;
    auto& ev = p->max().Rewarded;
    rewardedSubs_.Clear();
    rewardedSubs_.Add(ev.OnAdLoadedEvent, services::Bound(this, &AdsManager::OnRewardedAdLoadedEvent));
    rewardedSubs_.Add(ev.OnAdLoadFailedEvent, services::Bound(this, &AdsManager::OnRewardedAdLoadFailedEvent));
    rewardedSubs_.Add(ev.OnAdDisplayedEvent, services::Bound(this, &AdsManager::OnRewardedAdDisplayedEvent));
    rewardedSubs_.Add(ev.OnAdDisplayFailedEvent, services::Bound(this, &AdsManager::OnRewardedAdDisplayFailedEvent));
    rewardedSubs_.Add(ev.OnAdClickedEvent, services::Bound(this, &AdsManager::OnRewardedAdClickedEvent));
    rewardedSubs_.Add(ev.OnAdHiddenEvent, services::Bound(this, &AdsManager::OnRewardedAdHiddenEvent));
    rewardedSubs_.Add(ev.OnAdRevenuePaidEvent, services::Bound(this, &AdsManager::OnAdRevenuePaidEvent));
    rewardedSubs_.Add(ev.OnAdReceivedRewardEvent,
                      services::Bound(this, &AdsManager::OnRewardedAdReceivedRewardEvent));
    After(1, &AdsManager::LoadRewardedAd);
}

// Does not retry while the SDK is down: InitializeRewardedAds, called from the start-up callback,
// books a load of its own.
void AdsManager::LoadRewardedAd() {
    platform::Platform* p = services::Phone();
    if (!p || !p->max().IsInitialized()) return;
    const std::string& unit = p->settings().maxRewardedId;
    if (p->max().IsRewardedAdReady(unit)) return;
    p->max().LoadRewardedAd(unit);
}

// Here actionDone is the reward, not a plain continuation. Debug builds of the flow pay it at
// once; otherwise it is held in actionRewarded until the reward is reported and PayReward runs it.
// If no ad is ready it is not run at all, and the player sees a message instead.
void AdsManager::ShowRewardVideo(std::function<void()> actionDone, const std::string& position) {
    SendAf("af_rewarded_call_show");
    if (isDebug) {
        if (actionDone) actionDone();
        return;
    }
    rewardAdsPosition = position;
    platform::Platform* p = services::Phone();
    const std::string unit = p ? p->settings().maxRewardedId : "";
    if (p && p->max().IsRewardedAdReady(unit)) {
        SendAf("af_rewarded_available");
        LogAdEvent("ads_reward_show", "RewardedVideoAdShowEvent_" + position, "");
        AppOpenAdManager::ResumeFromAds = true;
        // A grace wait left from the previous ad is stopped and the show number raised, so that
        // wait cannot drop the reward stored just below.
        if (rewardGrace_) StopCoroutine(rewardGrace_);
        rewardGrace_ = {};
        ++rewardedShow_;
        actionRewarded = std::move(actionDone);
        isAdsShowing = true;
        p->max().ShowRewardedAd(unit, position);
        return;
    }
    ShowMessage("Ads not ready yet!");
    if (CheckInternet()) {
        LogAdEvent("reward_ad", "RewardedVideoAdNotReady_InternetReady", "");
    } else {
        ShowMessage("No internet connection!");
        LogAdEvent("reward_ad", "RewardedVideoAdNotReady_InternetNotReady", "");
    }
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    rewardedRetryAttempt = 0;
    LogAdEvent("reward_ad", "RewardedVideoAdLoadSuccessEvent", "");
}

// Keeps its own attempt counter, so failing interstitials do not slow the rewarded retries.
void AdsManager::OnRewardedAdLoadFailedEvent(const std::string&, const ErrorInfo& error) {
    ++rewardedRetryAttempt;
    After(Backoff(rewardedRetryAttempt), &AdsManager::LoadRewardedAd);
    LogAdEvent("ads_reward_fail", "RewardedVideoAdLoadFailedEvent", error.message);
    SendAf("af_rewarded_load_fail");
}

void AdsManager::OnRewardedAdDisplayFailedEvent(const std::string&, const ErrorInfo& error, const AdInfo&) {
    After(0.5f, &AdsManager::LoadRewardedAd);
    LogAdEvent("ads_reward_fail", "RewardedVideoAdDisplayFailedEvent", error.message);
    // The ad never played, so its reward can never be earned.
    actionRewarded = nullptr;
    AppOpenAdManager::ResumeFromAds = false;
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    After(0.5f, &AdsManager::LoadRewardedAd);
    LogAdEvent("reward_ad", "RewardedVideoAdDisplayedEvent", "");
    SendAf("af_rewarded_displayed");
}

void AdsManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    engine::Log::Info("Rewarded ad clicked");
    LogAdEvent("ads_reward_click", "RewardedVideoAdEvent", "");
}

void AdsManager::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    After(0.5f, &AdsManager::LoadRewardedAd);
    AppOpenAdManager::ResumeFromAds = false;
    LogAdEvent("reward_ad", "RewardedVideoAdDismissedEvent", "");
    // The reward may still be reported after the close; it is dropped only
    // when the grace period passes without it (the ad was left early). An
    // earned reward is held by its payout wait.
    if (actionRewarded && !rewardPending_ && !rewardGrace_)
        rewardGrace_ = StartCoroutine(DropUnearnedReward(rewardedShow_));
}

// Takes the number of the show it was started for. If show 4 closes and show 5 begins before the
// wait ends, 4 no longer equals 5 and the new reward stays. A payout already pending is left alone
// as well.
engine::Routine AdsManager::DropUnearnedReward(int show) {
    co_await engine::Wait::RealSeconds(rewardGraceAfterClose);
    rewardGrace_ = {};
    if (show == rewardedShow_ && !rewardPending_) actionRewarded = nullptr;
}

// Pays after a short real-time wait, so a stopped game clock does not hold the reward back.
// rewardPending_ stays up during the wait to keep the grace period from dropping the reward, and
// is lowered before the continuation runs, so a rewarded ad started from there begins with no
// payout pending.
engine::Routine AdsManager::PayReward() {
    co_await engine::Wait::RealSeconds(waitRewarded);
    rewardPending_ = false;
    services::RunAndClear(actionRewarded);
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const Reward&, const AdInfo&) {
    // A repeated report of the same reward starts no second payout.
    if (actionRewarded && !rewardPending_) {
        rewardPending_ = true;
        // When the close came first, its grace wait is running; it is stopped because the reward
        // is now earned and PayReward takes over.
        if (rewardGrace_) StopCoroutine(rewardGrace_);
        rewardGrace_ = {};
        StartCoroutine(PayReward());
    }
    // Stands outside the condition, so a repeated report starts no payout but still restarts the
    // interstitial interval.
    SetAdsInterval();
    LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent", "");
    LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent_" + rewardAdsPosition, "");
    SendAf("af_rewarded_completed");
}

// ---- revenue ------------------------------------------------------------------------

void AdsManager::OnAdRevenuePaidEvent(const std::string&, const AdInfo& info) { AdRevenueReport::Max(info); }

// ---- banner -------------------------------------------------------------------------

void AdsManager::InitializeBannerAds() {
    if (isDebug) return;
    platform::Platform* p = services::Phone();
    if (!p) return;
    auto& ev = p->max().Banner;
    bannerSubs_.Clear();
    bannerSubs_.Add(ev.OnAdLoadedEvent, services::Bound(this, &AdsManager::OnBannerAdLoadedEvent));
    bannerSubs_.Add(ev.OnAdLoadFailedEvent, services::Bound(this, &AdsManager::OnBannerAdLoadFailedEvent));
    bannerSubs_.Add(ev.OnAdRevenuePaidEvent, services::Bound(this, &AdsManager::OnAdRevenuePaidEvent));
    After(0.25f, &AdsManager::DelayInitBanner);
}

// Only creates and configures the banner; making it visible is left to ShowBanner.
void AdsManager::DelayInitBanner() {
    platform::Platform* p = services::Phone();
    if (!p) return;
    const std::string& unit = p->settings().maxBannerId;
    p->max().CreateBanner(unit, AdPosition::BottomCenter);
    p->max().SetBannerExtraParameter(unit, "adaptive_banner", "false");
    p->max().SetBannerBackgroundColor(unit, Color{0, 0, 0, 1});
}

void AdsManager::RemoveListen() { bannerSubs_.Clear(); }

void AdsManager::CheckBanner() {
    // AdsAllowed is false without a platform, so Phone() can be dereferenced after it; the two
    // tests must keep this order.
    if (!AdsAllowed() || !services::Phone()->max().IsInitialized()) return;
    RemoveListen();
    InitializeBannerAds();
}

// bannerPosition is cast straight to AdPosition, so callers must pass one of its values.
void AdsManager::ShowBanner(int bannerPosition) {
    if (!Remote(&RemoteConfigControl::banner_ad_on_off, true) || isDebug) return;
    platform::Platform* p = services::Phone();
    if (!p) return;
    // Records that the banner was asked for, not that an ad has loaded. ToggleBannerVisibility and
    // ShowMrecCollap decide by it.
    isBannerShowing = true;
    const std::string& unit = p->settings().maxBannerId;
    p->max().UpdateBannerPosition(unit, static_cast<AdPosition>(bannerPosition));
    p->max().ShowBanner(unit);
}

void AdsManager::HideBanner() {
    isBannerShowing = false;
    if (platform::Platform* p = services::Phone()) p->max().HideBanner(p->settings().maxBannerId);
}

void AdsManager::ToggleBannerVisibility() {
    if (isBannerShowing) HideBanner();
    else ShowBanner(BannerBottomCenter);
}

void AdsManager::OnBannerAdLoadedEvent(const std::string& unit, const AdInfo&) {
    // The unit id is configuration and stays out of the log.
    (void)unit;
    engine::Log::Info("Banner Loaded:");
    LogAdEvent("banner_ad", "banner_loaded", "");
}

void AdsManager::OnBannerAdLoadFailedEvent(const std::string&, const ErrorInfo& error) {
    LogAdEvent("banner_ad", "banner_load_fail", error.message);
}

// ---- MREC ---------------------------------------------------------------------------

void AdsManager::InitializeMRecAds() {
    platform::Platform* p = services::Phone();
    if (!p) return;
    const float d = p->max().GetScreenDensity();
    screenDensity = d;
    const float W = platform::AdScreen::kWidth, H = platform::AdScreen::kHeight;
    // Works in pixels, then divides by the density to get the units UpdateMRecPosition is given. X
    // centres the ad and Y puts its lower edge at 86% of the height. For example, on 1080 x 1920
    // with density 3 and an ad of 300 x 250, X is (540 - 450) / 3 = 30 and Y is (1651.2 - 750) / 3
    // = 300.4.
    mrecBottomX = (W * 0.5f - d * MRECX_DP * 0.5f) / d;
    mrecBottomY = (H * 0.86f - d * MRECY_DP) / d;
    engine::Log::Error(fmt::format("Check mrec hieht{} | {}", d * MRECY_DP, d));
    auto& ev = p->max().MRec;
    mrecSubs_.Clear();
    mrecSubs_.Add(ev.OnAdLoadedEvent, services::Bound(this, &AdsManager::OnMRecAdLoadedEvent));
    mrecSubs_.Add(ev.OnAdLoadFailedEvent, services::Bound(this, &AdsManager::OnMRecAdLoadFailedEvent));
    mrecSubs_.Add(ev.OnAdRevenuePaidEvent, services::Bound(this, &AdsManager::OnAdRevenuePaidEvent));
    engine::Log::Error("InitializeMRecAds");
    engine::Ref<AdsManager> self(this);
    StartCoroutine(Delay(2, [self] {
        AdsManager* s = self.Get();
        platform::Platform* ph = services::Phone();
        // A filled mrecCreatedId_ means the MREC exists, so initializing again creates no second
        // one.
        if (!s || !ph || !s->mrecCreatedId_.empty()) return;
        // Set before CreateMRec because the load handlers ignore events for any other id. It is
        // kept apart from MrecAdUnitId, which the remote configuration can change later.
        s->mrecCreatedId_ = s->MrecAdUnitId;
        ph->max().CreateMRec(s->MrecAdUnitId, AdPosition::BottomCenter);
    }));
}

void AdsManager::OnMRecAdLoadedEvent(const std::string& unit, const AdInfo&) {
    // A late event from a unit that has since been replaced must not mark the new one as loaded.
    if (unit == mrecCreatedId_) _isMrecLoaded = true;
}

void AdsManager::OnMRecAdLoadFailedEvent(const std::string& unit, const ErrorInfo&) {
    if (unit != mrecCreatedId_) return;
    _isMrecLoaded = false;
    // The ad went off screen: its overlay and close button go with it.
    if (objMrecColapp && objMrecColapp->activeSelf()) OnCloseMrecCollap();
}

// Brings the created MREC in line with the remote unit id. An empty id changes nothing. Before the
// first creation only the id is stored, and the delayed creation picks it up. If the MREC was made
// for "A" and the id is now "B", A is destroyed, the loaded flag falls and B is created.
void AdsManager::UseCurrentMrecUnit() {
    const std::string id = Remote(&RemoteConfigControl::mrec_ad_id, MrecAdUnitId);
    if (id.empty()) return;
    MrecAdUnitId = id;
    platform::Platform* p = services::Phone();
    if (!p || mrecCreatedId_.empty() || mrecCreatedId_ == id) return;
    p->max().DestroyMRec(mrecCreatedId_);
    _isMrecLoaded = false;
    mrecCreatedId_ = id;
    p->max().CreateMRec(id, AdPosition::BottomCenter);
}

void AdsManager::ShowMRECsHandel() {
    if (!Remote(&RemoteConfigControl::mrec_ad_on_off, true) || isDebug) return;
    platform::Platform* p = services::Phone();
    if (!p) return;
    UseCurrentMrecUnit();
    p->max().ShowMRec(MrecAdUnitId);
}

void AdsManager::ShowMRECsBottom(bool isHideBanner) {
    engine::Log::Error("===MREC Bot");
    // Must come before the position update: it may switch MrecAdUnitId to a new unit, and the
    // position has to go to that one.
    ShowMRECsHandel();
    if (isHideBanner) HideBanner();
    if (platform::Platform* p = services::Phone()) p->max().UpdateMRecPosition(MrecAdUnitId, AdPosition::BottomCenter);
}

void AdsManager::ShowMRECsTop(bool isHideBanner) {
    engine::Log::Error("===MREC Top");
    ShowMRECsHandel();
    if (isHideBanner) HideBanner();
    if (platform::Platform* p = services::Phone()) p->max().UpdateMRecPosition(MrecAdUnitId, AdPosition::TopCenter);
}

void AdsManager::ShowMRECsCenter() {
    ShowMRECsHandel();
    if (platform::Platform* p = services::Phone()) p->max().UpdateMRecPosition(MrecAdUnitId, AdPosition::Centered);
}

void AdsManager::ShowMRECsCustom() {
    engine::Log::Error("===MREC Bot");
    ShowMRECsHandel();
    // Uses the coordinates computed in InitializeMRecAds, so that must have run first.
    if (platform::Platform* p = services::Phone()) p->max().UpdateMRecPosition(MrecAdUnitId, mrecBottomX, mrecBottomY);
}

void AdsManager::HideMRECs(bool isShowBanner) {
    engine::Log::Error("===HIDE MREC");
    if (platform::Platform* p = services::Phone()) p->max().HideMRec(MrecAdUnitId);
    if (isShowBanner) ShowBanner(BannerBottomCenter);
}

// ---- collapsible MREC ------------------------------------------------------------------

void AdsManager::ShowMrecCollap(bool isIgnoreCapping) {
    if (isDebug) return;
    // An MREC remade for a changed unit id counts as not loaded, so its
    // overlay never stands over an empty place.
    if (Remote(&RemoteConfigControl::mrec_ad_on_off, true)) UseCurrentMrecUnit();
    if (Remote(&RemoteConfigControl::mrec_ad_on_off, true) && Remote(&RemoteConfigControl::mrec_collap_ad_on_off, true) &&
        _isMrecLoaded) {
        // Remembers that the game wants the MREC even if the interval holds it back now;
        // SetAdsIntervalMrec reads this when its wait ends and opens it then. With the built-in
        // values the cycle is 6 seconds open, then 90 seconds as a banner.
        _isShowingMrec = true;
        if (isDoneIntervalMrec || isIgnoreCapping) {
            // The running wait has to go: SetAdsIntervalMrec does not restart one, so after this
            // showing the next interval would be cut short by what was left of the old one.
            if (isIgnoreCapping && _intervalMrecCon) {
                StopCoroutine(_intervalMrecCon);
                _intervalMrecCon = {};
            }
            // An MREC already open keeps its life timer; going on would start a second one.
            if (objMrecColapp && objMrecColapp->activeSelf()) return;
            if (objMrecColapp) objMrecColapp->SetActive(true);
            ShowMRECsBottom(true);
            engine::Ref<AdsManager> self(this);
            const float life = static_cast<float>(Remote(&RemoteConfigControl::mrec_collap_life_time, 6));
            _tweenLoop = engine::Tweens::DelayedCall(life, [self] {
                if (AdsManager* s = self.Get()) s->CollapseMrec();
            }, /*ignoreTimeScale=*/true);
            return;
        }
        // Between showings the banner takes the MREC's place; if it is already up there is nothing
        // to do.
        if (isBannerShowing) return;
    }
    ShowBanner(BannerBottomCenter);
}

void AdsManager::CollapseMrec() {
    HideMRECs(true);
    if (objMrecColapp) objMrecColapp->SetActive(false);
    SetAdsIntervalMrec();
}

void AdsManager::OnCloseMrecCollap() {
    // Stopped first, or the life timer would collapse the MREC a second time after the player has
    // closed it.
    _tweenLoop.Kill();
    CollapseMrec();
}

void AdsManager::SetAdsIntervalMrec() {
    isDoneIntervalMrec = false;
    if (_intervalMrecCon) return;  // a wait already running is not restarted
    engine::Ref<AdsManager> self(this);
    const float wait = static_cast<float>(Remote(&RemoteConfigControl::mrec_ad_capping_time, 90));
    _intervalMrecCon = StartCoroutine(Delay(wait, [self] {
        AdsManager* s = self.Get();
        if (!s) return;
        // Both fields are set before ShowMrecCollap: the open gate lets it show the MREC, and the
        // empty handle lets the following collapse start a new wait.
        s->_intervalMrecCon = {};
        s->isDoneIntervalMrec = true;
        if (s->_isShowingMrec) s->ShowMrecCollap(false);
    }));
}

void AdsManager::HideMrecCollap(bool isHideMrec, bool isShowBanner) {
    // Lowered so that an interval ending later does not open the MREC again on its own.
    _isShowingMrec = false;
    if (objMrecColapp) objMrecColapp->SetActive(false);
    if (isHideMrec) HideMRECs(isShowBanner);
}

// ---- small operations -------------------------------------------------------------------

void AdsManager::SetOnHideMRECCanShowAOA() { AppOpenAdManager::ResumeFromAds = false; }

void AdsManager::SetDone() {
    // Adding stops at the largest value. A wrap to a negative count would make IsDone false and
    // turn interstitials off again.
    engine::PlayerPrefs::SetInt("done_ads", engine::SaturatingAdd(engine::PlayerPrefs::GetInt("done_ads", 0), 1));
    engine::PlayerPrefs::Save();
}

// Holds interstitials back until SetDone has been called once; a missing key reads as 0.
bool AdsManager::IsDone() const { return engine::PlayerPrefs::GetInt("done_ads", 0) > 0; }
bool AdsManager::IsNoAds() const { return engine::PlayerPrefs::GetInt("NoAds", 0) != 0; }

bool AdsManager::CheckInternet() const {
    platform::Platform* p = services::Phone();
    // Without a platform the answer is offline.
    return p && p->network().internetReachability() != platform::NetworkReachability::NotReachable;
}

void AdsManager::ShowMessage(const std::string& msg) {
    if (platform::Platform* p = services::Phone()) p->toasts().Show(msg, platform::ToastLength::Short);
}

void AdsManager::LogAdEvent(const std::string& evName, const std::string& placement, const std::string& error) {
    if (AnalyticsManager* a = AnalyticsManager::instance()) a->LogAdsEvent(evName, placement, error);
}
