// A decorative head icon on loading screens that picks a random head and
// starts its animation after a random delay, so a row of them never moves
// in step.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class ItemLoading : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    // The animation set in the scene; started once after the delay.
    std::function<engine::Tween(ItemLoading&)> tweenAnimation;
    static constexpr int kHeadChoices = 15;  // heads 0..14
    static constexpr float kMaxDelay = 2.0f;

    void Start() override;
    // A new random head icon (for animation events).
    void SetIcon();
    // The delay drawn at start (for tools and tests).
    float delay() const { return delay_; }

private:
    engine::Tween anim_;
    float delay_ = 0;
};
