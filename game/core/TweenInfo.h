// One configured button animation: how long, after which delay, with which
// curve and loop style, towards which end value.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Pylo::Runtime {

struct TweenInfo {
    engine::Ease ease = engine::kDefaultEase;
    engine::LoopType loopType = engine::LoopType::Restart;
    float duration = 0;    // seconds; the tweens built from it run duration * 0.5
    float startDelay = 0;  // seconds
    float endDelay = 0;    // kept with the data, not used
    engine::Vec2 endValueV2{};
    engine::Vec3 endValueV3{};
    engine::Color endValueC = engine::Color::White();
};

}  // namespace Pylo::Runtime
