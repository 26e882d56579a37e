// Announces a newly opened area. While it shows, the map takes no touches
// and the signs refuse taps.
#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PopupBase.h"

class PopupUnlockNewArea : public PopupBase {
public:
    engine::Ref<engine::RectTransform> tfPanel;

    void OnShow() override;
    void OnHide() override;

private:
    engine::Tween popTween_;
    float restScale_ = -1;
};
