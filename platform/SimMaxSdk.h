// The mediation SDK on the simulated network.
#pragma once

#include <map>
#include <mutex>
#include <optional>

#include "platform/MaxSdk.h"
#include "platform/SimAdNetwork.h"

namespace platform {

// Holds its state without a lock. Scheduled jobs touch the same maps on the Main lane, so calls
// must come from that lane's thread as well, or they would race with the jobs.
class SimMaxSdk final : public max::MaxSdk {
public:
    explicit SimMaxSdk(SimAdNetwork& net);

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;
    max::SdkConfiguration GetSdkConfiguration() const override;

    void LoadInterstitial(const std::string& adUnit) override;
    bool IsInterstitialReady(const std::string& adUnit) const override;
    void ShowInterstitial(const std::string& adUnit, const std::string& placement) override;

    void LoadRewardedAd(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) const override;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement) override;

    void CreateBanner(const std::string& adUnit, AdPosition pos) override;
    void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnit, max::Color c) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;
    void UpdateBannerPosition(const std::string& adUnit, AdPosition pos) override;

    void CreateMRec(const std::string& adUnit, AdPosition pos) override;
    void DestroyMRec(const std::string& adUnit) override;
    void ShowMRec(const std::string& adUnit) override;
    void HideMRec(const std::string& adUnit) override;
    void UpdateMRecPosition(const std::string& adUnit, AdPosition pos) override;
    void UpdateMRecPosition(const std::string& adUnit, float xDp, float yDp) override;

    float GetScreenDensity() const override { return AdScreen::kDensity; }

    // Tests and tools: what the SDK holds.
    struct ViewState {
        // loaded follows the latest load result and visible follows show and hide calls. They
        // change independently, and RefreshView combines them.
        bool created = false, loaded = false, visible = false;
        AdPosition pos = AdPosition::BottomCenter;
        float xDp = 0, yDp = 0;
        std::map<std::string, std::string> extras;
        max::Color background;
        // Zero while off screen.
        uint64_t viewId = 0;  // on the ad screen while visible and loaded
    };
    // Empty for a unit that was not created, which differs from a created banner that is hidden or
    // not loaded.
    std::optional<ViewState> BannerState(const std::string& adUnit) const;
    std::optional<ViewState> MRecState(const std::string& adUnit) const;
    int loadRequests(const std::string& adUnit) const;
    const std::string& sdkKey() const { return sdkKey_; }
    // Sends a click for the full-screen ad on screen.
    void ClickShowing();

private:
    enum class Kind { Interstitial, Rewarded };
    // Life of one full-screen unit: loading, then ready on success or idle on failure, then
    // showing, then idle again. A new load is accepted only when all three flags are false.
    struct FullSlot {
        bool loading = false;
        bool ready = false;
        // Filled by a successful load and kept after the show, so ClickShowing can still read it.
        max::AdInfo info;
        bool showing = false;
    };
    void LoadFull(Kind kind, const std::string& adUnit);
    void ShowFull(Kind kind, const std::string& adUnit, const std::string& placement);
    // Returns a reference to the event set itself, so invoking through it reaches the real
    // subscribers.
    max::FullScreenEvents& EventsOf(Kind k) { return k == Kind::Interstitial ? Interstitial : Rewarded; }
    void LoadView(bool mrec, const std::string& adUnit);
    void RefreshView(bool mrec, const std::string& adUnit);
    // Banners and MRECs have separate maps, so the same unit name may exist in both without
    // clashing.
    std::map<std::string, ViewState>& Views(bool mrec) { return mrec ? mrecs_ : banners_; }

    SimAdNetwork& net_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::map<std::string, FullSlot> full_;
    std::map<std::string, ViewState> banners_, mrecs_;
    std::map<std::string, int> loadRequests_;
    // Empty when no full-screen ad from this object is up. ShowFull sets it together with
    // showingKind_, which means something only while this is not empty.
    std::string showingUnit_;
    Kind showingKind_ = Kind::Interstitial;
};

}  // namespace platform
