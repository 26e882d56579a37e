// The seven-day calendar panel of the home screen. A day can be claimed 24
// hours after the previous claim; each claim gives that day's parts and
// moves the calendar on by one day. After day 7 it is finished for good.
// A pop-in panel: it fades like every panel while its body springs in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/PyloButton.h"
#include "game/core/PyloPanel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/rewards/DayRewardElement.h"

class DailyRewardPanel : public Pylo::Runtime::PyloPanel {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnClaim;
    engine::Ref<engine::Image> imgClaim;
    std::string sprClaim = "ui/btn_green";
    std::string sprClaimLock = "ui/btn_grey";
    engine::Ref<Pylo::Runtime::PyloButton> btnClose;
    std::vector<engine::Ref<DayRewardElement>> elementList;
    engine::Ref<engine::RectTransform> tranformContent;
    engine::Ref<engine::Component> UIEffect;
    engine::Ref<engine::Object> objNative;  // empty slot until native ads come
    std::function<void()> OnClaim;

    static constexpr long long kClaimInterval = 24 * 60 * 60;
    static constexpr int kDays = 7;
    static constexpr float kPopTime = 0.25f;

    // A claim is possible 24 hours (local time) after the last one.
    static bool IsClaimPossible();

    void Start() override;
    void OnDestroy() override;

    using PyloPanel::Show;
    void Show() override;
    // Springs the body shut and switches the panel's object off.
    void Hide(bool isDestroy = false) override;
    void SetInterativeClaim(bool isInteractive);
    void OnClaimClicked();
    void OnCloseClicked();

    // Whether the claim button's attention pulse is playing (tools and tests).
    bool pulsePlaying() const { return pulse_.IsPlaying(); }

private:
    void PlayPulse(bool on);
    engine::Tween pulse_;
    engine::Tween popTween_;
    engine::Tween hideCall_;
    bool wired_ = false;
};
