// Keeps a screen's bottom controls above whichever ad the phone shows at the
// bottom (a banner, an MREC or the collapsible MREC with its close button):
// every frame the listed rectangles move up by as much as the ad reaches
// above their lowest edge, and back down when it goes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class BottomAdClearance : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> lifted;  // moved together
    // Bottom-anchored panels that give up `squeeze` of their height while
    // lifted, and what stands on top of them (lifted that much less), so a
    // tall ad does not push the panels over everything.
    std::vector<engine::Ref<engine::RectTransform>> squeezed, onTop;
    float squeeze = 0;
    float restBottom = 0;  // the lowest edge of the lifted controls, from the screen bottom at rest
    float gap = 12;        // kept between the ad and the controls
    float closeBand = 150;  // room for the close button a collapsible MREC puts above its corner

    // Reference units the bottom ads now reach up from the screen bottom
    // (an MREC counts `mrecExtra` more for its close button).
    static float BottomAdHeight(float mrecExtra = 0);
    float lift() const { return lift_; }

    void LateUpdate() override;

private:
    std::vector<engine::Vec2> rest_, restOnTop_, restSize_;
    float lift_ = 0;
};
