// The panel that stands in front of a locked mode: the mode's logo and
// title, how many monsters are still missing, and three ways out: build
// another monster, unlock at once with a rewarded video, or close.
// A pop-in panel: it fades like every panel while its body springs in.
#pragma once

#include <functional>
#include <string>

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
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class UnlockModePanel : public Pylo::Runtime::PyloPanel {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnMixBeat;
    engine::Ref<Pylo::Runtime::PyloButton> btnUnlock;
    engine::Ref<Pylo::Runtime::PyloButton> btnClose;
    engine::Ref<Pylo::Runtime::PyloButton> btnCloseFullScreen;
    engine::Ref<engine::Slider> sliProgress;
    engine::Ref<engine::Image> imgLogo;
    std::string sprLogoMixBeat = "ui/icon_mix";
    std::string sprLogoBattle = "ui/badge_battle";
    engine::Ref<engine::Text> tmpTitle;
    engine::Ref<engine::Text> tmpDescription;
    engine::Ref<engine::Text> tmpProgress;
    engine::Ref<engine::RectTransform> tranformContent;
    engine::Ref<engine::Object> objNative;

    int _target = 1;
    bool _isBattle = false;
    std::function<void()> _onHideComplete;

    static constexpr const char* titleMixBeat = "MIX BEATS";
    static constexpr const char* titleBattle = "DANCE BATTLE";
    static constexpr const char* targetText = "<color=\"red\">{0}</color>/{1}";
    static constexpr const char* description = "Mix {0} monter(s) to unlock new mode";
    static constexpr const char* descriptionShown = "新模式需{0}怪物解锁";
    static constexpr int kStartingMonsters = 2;
    static constexpr float kPopTime = 0.25f;

    // The fraction text for `have` of `target`, the count in red.
    static std::string ProgressText(int have, int target);
    // The sentence under the title for a target.
    static std::string DescriptionText(int target);

    void Start() override;
    void OnDestroy() override;

    void Show(bool isBattle);
    // Springs the body shut, switches the panel's object off, then runs
    // onComplete. Without a body nothing happens.
    void Hide(std::function<void()> onComplete);
    // What hiding every panel does: Hide with nothing after it.
    void Hide(bool isDestroy = false) override;
    void OnCloseClicked();
    void OnMixBeatClicked();
    void OnUnlockClicked();

private:
    void Wire();
    engine::Tween popTween_;
    engine::Tween fillTween_;
    bool wired_ = false;
};
