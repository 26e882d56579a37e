/*
 * Holds the ad views in the order they were added and hands them out as copies, so a reader never
 * keeps a reference into the list. One mutex covers the views, the id counter and the consent
 * flag. Place stands apart: it is plain arithmetic from dp to canvas pixels and takes no lock.
 */
#include "platform/AdScreen.h"

#include <algorithm>

namespace platform {

const char* AdFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
        case AdFormat::MRec: return "MREC";
        case AdFormat::AppOpen: return "APPOPEN";
        case AdFormat::Native: return "NATIVE";
    }
    return "";
}

// A 320 x 50 dp view at BottomCenter becomes 840 x 131.25 pixels at x 120, y 1788.75. Width is
// capped at the canvas; height and custom offsets are not.
AdRect AdScreen::Place(float wDp, float hDp, AdPosition pos, float xDp, float yDp) {
    AdRect r;
    r.w = std::min(kWidth, wDp * kDensity);
    r.h = hDp * kDensity;
    switch (pos) {
        case AdPosition::TopCenter: r.x = (kWidth - r.w) / 2; r.y = 0; break;
        case AdPosition::Centered: r.x = (kWidth - r.w) / 2; r.y = (kHeight - r.h) / 2; break;
        case AdPosition::BottomCenter: r.x = (kWidth - r.w) / 2; r.y = kHeight - r.h; break;
        case AdPosition::Custom: r.x = xDp * kDensity; r.y = yDp * kDensity; break;
    }
    return r;
}

uint64_t AdScreen::Add(AdView v) {
    std::lock_guard lock(mutex_);
    // Overwrites the caller's id. Ids start at 1, so a default AdView's 0 matches no listed view.
    v.id = ++nextId_;
    views_.push_back(v);
    return v.id;
}

void AdScreen::Update(const AdView& v) {
    std::lock_guard lock(mutex_);
    // An unknown id changes nothing, so an update after Remove cannot bring the view back.
    for (auto& x : views_)
        if (x.id == v.id) x = v;
}

void AdScreen::Remove(uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(views_, [id](const AdView& v) { return v.id == id; });
}

std::vector<AdView> AdScreen::Views() const {
    std::lock_guard lock(mutex_);
    return views_;
}

std::optional<AdView> AdScreen::FullScreen() const {
    std::lock_guard lock(mutex_);
    // Searches from the newest, as the view added last counts as the top one.
    for (auto it = views_.rbegin(); it != views_.rend(); ++it)
        if (it->fullScreen) return *it;
    return std::nullopt;
}

void AdScreen::SetConsentFormShowing(bool on) {
    std::lock_guard lock(mutex_);
    consentForm_ = on;
}

bool AdScreen::consentFormShowing() const {
    std::lock_guard lock(mutex_);
    return consentForm_;
}

}  // namespace platform
