/*
 * Moves interface elements clear of ads at the bottom of the screen. LateUpdate measures the
 * highest reach of such ads, turns it into a lift and, only when that lift changes, places the
 * elements from their saved rest values, so offsets do not add up.
 */
#include "game/core/BottomAdClearance.h"

#include <algorithm>

#include "platform/Platform.h"

namespace {
constexpr float kReferenceHeight = 1920;
}

float BottomAdClearance::BottomAdHeight(float mrecExtra) {
    platform::Platform* p = platform::Platform::Get();
    if (!p) return 0;
    float top = 0;
    for (const platform::AdView& v : p->adScreen().Views()) {
        // An ad counts if its lower edge comes within one unit of 1920. With y 1770 and height 150
        // it does, and its reach is 1920 - 1770 = 150.
        if (v.fullScreen || v.rect.y + v.rect.h < kReferenceHeight - 1) continue;
        const float extra = v.format == platform::AdFormat::MRec ? mrecExtra : 0.0f;
        top = std::max(top, kReferenceHeight - v.rect.y + extra);
    }
    return top;
}

void BottomAdClearance::LateUpdate() {
    // The rest places are taken on the first frame, once the scene has placed them.
    if (rest_.size() != lifted.size() || restOnTop_.size() != onTop.size() || restSize_.size() != squeezed.size()) {
        rest_.clear();
        restOnTop_.clear();
        restSize_.clear();
        // An empty reference still gets an entry, so index i means the same element in both lists.
        for (auto& r : lifted) rest_.push_back(r ? r->anchoredPosition() : engine::Vec2{});
        for (auto& r : onTop) restOnTop_.push_back(r ? r->anchoredPosition() : engine::Vec2{});
        for (auto& r : squeezed) restSize_.push_back(r ? r->sizeDelta() : engine::Vec2{});
        lift_ = 0;
    }
    const float reach = BottomAdHeight(closeBand);
    // Reach 150, gap 20 and restBottom 100 give a lift of 70; with restBottom 200 none is needed.
    const float want = reach > 0 ? std::max(0.0f, reach + gap - restBottom) : 0.0f;
    if (want == lift_) return;
    lift_ = want;
    const float squeezeNow = lift_ > 0 ? squeeze : 0.0f;
    for (size_t i = 0; i < lifted.size(); ++i)
        if (engine::RectTransform* r = lifted[i].Get()) r->SetAnchoredPosition(rest_[i] + engine::Vec2{0, lift_});
    // These rise by the lift less the squeeze: 70 and 30 give 40.
    for (size_t i = 0; i < onTop.size(); ++i)
        if (engine::RectTransform* r = onTop[i].Get())
            r->SetAnchoredPosition(restOnTop_[i] + engine::Vec2{0, lift_ - squeezeNow});
    for (size_t i = 0; i < squeezed.size(); ++i)
        if (engine::RectTransform* r = squeezed[i].Get()) r->SetSizeDelta(restSize_[i] - engine::Vec2{0, squeezeNow});
}
