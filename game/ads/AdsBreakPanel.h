// The ad break of the beat-mixing loop: a three-second countdown in real
// time, then an interstitial request and the caller's continuation. Its
// fades run in real time too, so a frozen game clock neither holds the break
// nor leaves the panel standing.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/PyloPanel.h"

class AdsBreakPanel : public Pylo::Runtime::PyloPanel {
public:
    static constexpr float kSeconds = 3;
    engine::Ref<engine::Text> tmpCountdown;  // may be empty

    void Show(std::function<void()> OnDone);
    void Show() override { Show(nullptr); }
    void Hide(bool isDestroy = false) override;
    void OnDestroy() override;

private:
    engine::Tween _delay;
    engine::Tween _count;
    engine::Tween _fade;
    void Fade(float to);
};
