/*
 * Plays the mediation SDK on top of SimAdNetwork, which supplies load results, failures, revenue
 * and the ad screen. Full-screen ads go through LoadFull and ShowFull, which share one slot per ad
 * unit: a load makes it ready, a show uses it up, and the end callback frees it for the next load.
 * Banners and MRECs go through LoadView, which reschedules itself, and RefreshView, which matches
 * the ad screen to the stored state. Delayed work runs on the Main lane and captures this, so the
 * object must outlive pending jobs.
 */
#include "platform/SimMaxSdk.h"

namespace platform {

namespace {
constexpr float kBannerW = 320, kBannerH = 50, kMrecW = 300, kMrecH = 250;
}

SimMaxSdk::SimMaxSdk(SimAdNetwork& net) : net_(net) {}

void SimMaxSdk::SetSdkKey(const std::string& key) { sdkKey_ = key; }

// A second call while the start is pending, or after it, does nothing, so OnSdkInitializedEvent
// fires once.
void SimMaxSdk::InitializeSdk() {
    if (initializing_ || initialized_) return;
    initializing_ = true;
    // The SDK starts without the network; adapters simply fill nothing then.
    net_.loop().Schedule(0.2, Lane::Main, [this] {
        // Set before the event, so a handler can start full-screen loads at once; LoadFull ignores
        // them until this flag is true.
        initialized_ = true;
        initializing_ = false;
        OnSdkInitializedEvent.Invoke(GetSdkConfiguration());
    });
}

bool SimMaxSdk::IsInitialized() const { return initialized_; }

max::SdkConfiguration SimMaxSdk::GetSdkConfiguration() const { return {initialized_, initialized_ ? "US" : ""}; }

// Counts calls, including full-screen loads that were ignored and the automatic reloads of views.
// An unknown unit gives 0 and adds no entry.
int SimMaxSdk::loadRequests(const std::string& adUnit) const {
    auto it = loadRequests_.find(adUnit);
    return it == loadRequests_.end() ? 0 : it->second;
}

// ---- full-screen formats ---------------------------------------------------

void SimMaxSdk::LoadFull(Kind kind, const std::string& adUnit) {
    ++loadRequests_[adUnit];
    FullSlot& slot = full_[adUnit];
    // One ad per unit at a time. A load that comes too early or finds the slot busy is dropped
    // without an event.
    if (!initialized_ || slot.loading || slot.ready || slot.showing) return;
    slot.loading = true;
    SimLoad r = net_.DrawLoad();
    net_.loop().Schedule(r.latency, Lane::Main, [this, kind, adUnit, r] {
        // The slot is looked up again from the captured copy of the unit name, since the caller's
        // string may be gone by now.
        FullSlot& s = full_[adUnit];
        // Cleared before the events, so a failure handler can call load again straight away.
        s.loading = false;
        if (!r.ok) {
            EventsOf(kind).OnAdLoadFailedEvent.Invoke(adUnit, max::ErrorInfo{r.errorCode, r.errorMessage});
            return;
        }
        s.ready = true;
        s.info = {adUnit, kind == Kind::Interstitial ? "INTER" : "REWARDED", r.network, "", r.revenue};
        EventsOf(kind).OnAdLoadedEvent.Invoke(adUnit, s.info);
    });
}

void SimMaxSdk::ShowFull(Kind kind, const std::string& adUnit, const std::string& placement) {
    FullSlot& slot = full_[adUnit];
    // A copy, because the events below fire later, when the slot may hold another ad. The unit
    // name is set by hand since a slot that never loaded has blank info.
    max::AdInfo info = slot.info;
    info.adUnitIdentifier = adUnit;
    info.placement = placement;
    // Failures are posted rather than invoked here, so the caller's handler does not run inside
    // its own show call.
    auto fail = [this, kind, adUnit, info](int code, std::string msg) {
        net_.loop().Schedule(0, Lane::Main, [this, kind, adUnit, info, code, msg] {
            EventsOf(kind).OnAdDisplayFailedEvent.Invoke(adUnit, max::ErrorInfo{code, msg}, info);
        });
    };
    if (!slot.ready) return fail(-24, "Ad not ready");
    slot.ready = false;  // a shown (or failed) ad is used up
    // The slot is already used up, so after this failure the unit needs a new load before it can
    // show.
    if (net_.DrawShowFailure()) return fail(-23, "Failed to display ad");
    AdView view;
    view.format = kind == Kind::Interstitial ? AdFormat::Interstitial : AdFormat::Rewarded;
    view.network = info.networkName;
    view.placement = placement;
    view.length = kind == Kind::Interstitial ? net_.sim().interstitialLength : net_.sim().rewardedLength;
    bool started = net_.StartFullScreen(view, [this, kind, adUnit, info](AdEnd how) {
        // The slot is freed before any event, so a hidden or failed handler can load the next ad;
        // LoadFull refuses while showing is set.
        full_[adUnit].showing = false;
        showingUnit_.clear();
        if (how == AdEnd::Failed) {
            EventsOf(kind).OnAdDisplayFailedEvent.Invoke(adUnit, max::ErrorInfo{-23, "Failed to display ad"}, info);
            return;
        }
        // Only a completed rewarded ad pays. A negative draw means on time: reward first, then
        // hidden. With a draw of 2, hidden fires now and the reward follows after a delay of 2, so
        // listeners must accept either order.
        if (kind == Kind::Rewarded && how == AdEnd::Completed) {
            const double late = net_.DrawLateReward();
            if (late >= 0) {
                Rewarded.OnAdHiddenEvent.Invoke(adUnit, info);
                net_.loop().Schedule(late, Lane::Main, [this, adUnit, info] {
                    Rewarded.OnAdReceivedRewardEvent.Invoke(adUnit, max::Reward{"reward", 1}, info);
                });
                return;
            }
            Rewarded.OnAdReceivedRewardEvent.Invoke(adUnit, max::Reward{"reward", 1}, info);
        }
        EventsOf(kind).OnAdHiddenEvent.Invoke(adUnit, info);
    });
    if (!started) return fail(-23, "Another ad is showing");
    slot.showing = true;
    showingUnit_ = adUnit;
    showingKind_ = kind;
    // Both events share one job, so displayed comes before revenue paid.
    net_.loop().Schedule(0, Lane::Main, [this, kind, adUnit, info] {
        EventsOf(kind).OnAdDisplayedEvent.Invoke(adUnit, info);
        EventsOf(kind).OnAdRevenuePaidEvent.Invoke(adUnit, info);
    });
}

void SimMaxSdk::ClickShowing() {
    if (showingUnit_.empty()) return;
    // Copied so that a handler which changes the slot does not alter the info being passed.
    max::AdInfo info = full_[showingUnit_].info;
    EventsOf(showingKind_).OnAdClickedEvent.Invoke(showingUnit_, info);
}

void SimMaxSdk::LoadInterstitial(const std::string& adUnit) { LoadFull(Kind::Interstitial, adUnit); }
bool SimMaxSdk::IsInterstitialReady(const std::string& adUnit) const {
    auto it = full_.find(adUnit);
    return it != full_.end() && it->second.ready;
}
void SimMaxSdk::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    ShowFull(Kind::Interstitial, adUnit, placement);
}
void SimMaxSdk::LoadRewardedAd(const std::string& adUnit) { LoadFull(Kind::Rewarded, adUnit); }
// Both full-screen formats keep their slots in full_, keyed by unit name alone, so the same lookup
// serves both.
bool SimMaxSdk::IsRewardedAdReady(const std::string& adUnit) const { return IsInterstitialReady(adUnit); }
void SimMaxSdk::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    ShowFull(Kind::Rewarded, adUnit, placement);
}

// ---- banner and MREC --------------------------------------------------------

void SimMaxSdk::RefreshView(bool mrec, const std::string& adUnit) {
    auto& views = Views(mrec);
    auto it = views.find(adUnit);
    if (it == views.end()) return;
    ViewState& v = it->second;
    // The view belongs on screen only when both flags hold. viewId tells whether it is there now,
    // and comparing the two picks one of add, remove or move.
    bool onScreen = v.visible && v.loaded;
    AdRect rect = mrec ? AdScreen::Place(kMrecW, kMrecH, v.pos, v.xDp, v.yDp)
                       : AdScreen::Place(kBannerW, kBannerH, v.pos);
    if (onScreen && !v.viewId) {
        AdView view;
        view.format = mrec ? AdFormat::MRec : AdFormat::Banner;
        view.rect = rect;
        v.viewId = net_.screen().Add(view);
        // Revenue is drawn when the view is added, so hiding and showing again draws and reports
        // it anew, while a move does not.
        max::AdInfo info{adUnit, mrec ? "MREC" : "BANNER", "AppLovin", "", net_.DrawRevenue()};
        net_.loop().Schedule(0, Lane::Main, [this, mrec, adUnit, info] {
            (mrec ? MRec : Banner).OnAdRevenuePaidEvent.Invoke(adUnit, info);
        });
    } else if (!onScreen && v.viewId) {
        net_.screen().Remove(v.viewId);
        // Zero marks the view as off screen, which lets a later refresh add it again.
        v.viewId = 0;
    } else if (onScreen) {
        for (AdView& view : net_.screen().Views())
            if (view.id == v.viewId) {
                view.rect = rect;
                net_.screen().Update(view);
            }
    }
}

void SimMaxSdk::LoadView(bool mrec, const std::string& adUnit) {
    ++loadRequests_[adUnit];
    SimLoad r = net_.DrawLoad();
    net_.loop().Schedule(r.latency, Lane::Main, [this, mrec, adUnit, r] {
        auto& views = Views(mrec);
        // Must come before the [] lookups below, which would recreate a destroyed entry. Returning
        // here also ends the reload chain, as the next load is scheduled at the bottom of this
        // job.
        if (!views.count(adUnit)) return;
        auto& ev = mrec ? MRec : Banner;
        if (!r.ok) {
            // A failed reload takes a visible view off the screen until a later load succeeds; the
            // visible flag is kept, so it then returns by itself.
            views[adUnit].loaded = false;
            RefreshView(mrec, adUnit);
            ev.OnAdLoadFailedEvent.Invoke(adUnit, max::ErrorInfo{r.errorCode, r.errorMessage});
        } else {
            views[adUnit].loaded = true;
            RefreshView(mrec, adUnit);
            ev.OnAdLoadedEvent.Invoke(adUnit, max::AdInfo{adUnit, mrec ? "MREC" : "BANNER", r.network, "", 0});
        }
        // View ads refresh themselves, and retry after a failure, on their own.
        net_.loop().Schedule(net_.sim().bannerRefresh, Lane::Main, [this, mrec, adUnit] { LoadView(mrec, adUnit); });
    });
}

void SimMaxSdk::CreateBanner(const std::string& adUnit, AdPosition pos) {
    // A repeated create is ignored, new position included, so that one unit does not get two
    // reload chains.
    if (banners_.count(adUnit)) return;
    ViewState& v = banners_[adUnit];
    v.created = true;
    v.pos = pos;
    LoadView(false, adUnit);
}
void SimMaxSdk::SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
    // Settings for a unit not yet created are dropped, so create must come first.
    if (auto it = banners_.find(adUnit); it != banners_.end()) it->second.extras[key] = value;
}
void SimMaxSdk::SetBannerBackgroundColor(const std::string& adUnit, max::Color c) {
    if (auto it = banners_.find(adUnit); it != banners_.end()) it->second.background = c;
}
void SimMaxSdk::ShowBanner(const std::string& adUnit) {
    if (auto it = banners_.find(adUnit); it != banners_.end()) {
        // May be called before the load finishes: the flag is remembered and LoadView's refresh
        // puts the view up.
        it->second.visible = true;
        RefreshView(false, adUnit);
    }
}
void SimMaxSdk::HideBanner(const std::string& adUnit) {
    if (auto it = banners_.find(adUnit); it != banners_.end()) {
        // Only takes the view off screen. The loaded flag stays and reloads go on, so a later show
        // can be immediate.
        it->second.visible = false;
        RefreshView(false, adUnit);
    }
}
void SimMaxSdk::UpdateBannerPosition(const std::string& adUnit, AdPosition pos) {
    if (auto it = banners_.find(adUnit); it != banners_.end()) {
        it->second.pos = pos;
        RefreshView(false, adUnit);
    }
}

void SimMaxSdk::CreateMRec(const std::string& adUnit, AdPosition pos) {
    if (mrecs_.count(adUnit)) return;
    ViewState& v = mrecs_[adUnit];
    v.created = true;
    v.pos = pos;
    LoadView(true, adUnit);
}
void SimMaxSdk::DestroyMRec(const std::string& adUnit) {
    auto it = mrecs_.find(adUnit);
    if (it == mrecs_.end()) return;
    // Must happen before the erase, since the entry holds the id needed to remove the view.
    if (it->second.viewId) net_.screen().Remove(it->second.viewId);
    // Its pending loads and refreshes find it gone and stop.
    mrecs_.erase(it);
}
void SimMaxSdk::ShowMRec(const std::string& adUnit) {
    if (auto it = mrecs_.find(adUnit); it != mrecs_.end()) {
        it->second.visible = true;
        RefreshView(true, adUnit);
    }
}
void SimMaxSdk::HideMRec(const std::string& adUnit) {
    if (auto it = mrecs_.find(adUnit); it != mrecs_.end()) {
        it->second.visible = false;
        RefreshView(true, adUnit);
    }
}
void SimMaxSdk::UpdateMRecPosition(const std::string& adUnit, AdPosition pos) {
    if (auto it = mrecs_.find(adUnit); it != mrecs_.end()) {
        it->second.pos = pos;
        RefreshView(true, adUnit);
    }
}
void SimMaxSdk::UpdateMRecPosition(const std::string& adUnit, float xDp, float yDp) {
    if (auto it = mrecs_.find(adUnit); it != mrecs_.end()) {
        // Custom replaces any named position; RefreshView then passes both offsets to Place.
        it->second.pos = AdPosition::Custom;
        it->second.xDp = xDp;
        it->second.yDp = yDp;
        RefreshView(true, adUnit);
    }
}

std::optional<SimMaxSdk::ViewState> SimMaxSdk::BannerState(const std::string& adUnit) const {
    auto it = banners_.find(adUnit);
    if (it == banners_.end()) return std::nullopt;
    // Returns a copy, so a caller's snapshot does not follow later changes.
    return it->second;
}
std::optional<SimMaxSdk::ViewState> SimMaxSdk::MRecState(const std::string& adUnit) const {
    auto it = mrecs_.find(adUnit);
    if (it == mrecs_.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
