// A yes/no question before leaving for home; the map under it takes no
// touches while it is open.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PopupBase.h"

class PopupBacktoHome : public PopupBase {
public:
    std::function<void()> callback;
    engine::Ref<engine::RectTransform> tfPanel;

    void OnShow() override;
    void OnHide() override;
    PopupBacktoHome* SetEventCallback(std::function<void()> cb);
    void OnBackToHomeClick(bool isConfirm);

private:
    engine::Tween popTween_;
    float restScale_ = -1;
};
