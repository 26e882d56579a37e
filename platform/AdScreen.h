// What the simulated ads put on screen, as a model a renderer draws from: the
// full-screen ad with its countdown and close button, the banner and MRECs
// in their places, and the consent form. Rects are on the 1080 x 1920
// reference canvas, origin top left.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec, AppOpen, Native };
const char* AdFormatName(AdFormat f);  // "INTER", "REWARDED", "BANNER", "MREC", "APPOPEN", "NATIVE"

struct AdRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct AdView {
    uint64_t id = 0;
    AdFormat format = AdFormat::Banner;
    std::string network;    // the network that filled it
    std::string placement;
    AdRect rect;
    bool fullScreen = false;
    double length = 0;      // seconds the ad plays by itself (full screen)
    double elapsed = 0;
    bool closeAvailable = false;
    // Seconds left before the ad ends (rewarded: before the reward is earned).
    double countdown() const { return length > elapsed ? length - elapsed : 0; }
};

enum class AdPosition { TopCenter, Centered, BottomCenter, Custom };

class AdScreen {
public:
    static constexpr float kWidth = 1080, kHeight = 1920;
    // Pixels per density-independent pixel of the simulated phone.
    static constexpr float kDensity = 2.625f;

    // Rect of a w x h dp view at a position (custom: top-left at x, y dp).
    static AdRect Place(float wDp, float hDp, AdPosition pos, float xDp = 0, float yDp = 0);

    uint64_t Add(AdView v);  // returns its id
    void Update(const AdView& v);
    void Remove(uint64_t id);
    std::vector<AdView> Views() const;
    // The full-screen ad on top, if any.
    std::optional<AdView> FullScreen() const;

    void SetConsentFormShowing(bool on);
    bool consentFormShowing() const;

private:
    mutable std::mutex mutex_;
    std::vector<AdView> views_;
    uint64_t nextId_ = 0;
    bool consentForm_ = false;
};

}  // namespace platform
