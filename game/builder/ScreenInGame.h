// The screen of the step-by-step build: it runs the step panels one after
// another, pops the next button once something is picked (the done button on
// the last step), moves the progress bar, cheers on every next, shows the
// drag hint and the two notifications, and offers replay, settings and home.
// After the last step it hands over to GameManager::OnWin.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "game/builder/ITutorialHint.h"
#include "game/builder/ProgressControl.h"
#include "game/builder/StepBase.h"
#include "game/core/ParticleFx.h"
#include "game/core/PyloButton.h"
#include "game/core/ScreenBase.h"
#include "game/core/TypeName.h"

class BannerCoin;

class ScreenInGame : public ScreenBase, public ITutorialHint {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnSetting, btnReplay;
    engine::Ref<ProgressControl> progress;
    engine::Ref<engine::Object> tfBtnNext, tfBtnDone;
    std::function<float(float)> curve;  // ease of the buttons' pop-in
    engine::Prefab tfItem;              // picker item template
    int index = 0;
    engine::Ref<engine::Object> tfTutorial;
    engine::Ref<engine::Object> pointer, pointer2;
    engine::Prefab itemEmoji;
    engine::Ref<engine::Object> tfFx;
    std::map<std::string, engine::Ref<StepBase>> dicSteps;
    engine::Ref<ParticleFx> fxNextDoneBtn;
    engine::Ref<StepBase> oldStep;
    engine::Ref<engine::Object> tfNotification, tfNotificationBattle;
    engine::Ref<BannerCoin> bannerCoin;
    engine::Ref<engine::Object> tfMinPos, tfMaxPos;  // world corners of the drag rectangle
    std::vector<engine::Ref<StepBase>> steps;        // play order
    engine::Tween _tweenShowTutorial;
    bool _isInStepDance = false;
    engine::Tween tweenShowNoti, tweenShowNotiBattle;

    BannerCoin* GetBannerCoin() const;

    void Start() override;
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnReset() override;
    void OnDestroy() override;

    void ShowTutorial(bool isActive);
    // The parts' drag hint while this screen is in the scene.
    void ShowTutorialHint(bool shown) override;
    virtual void ShowButtonNext(bool isActive);
    void TurnOffPointerInStepHead();
    void ShowNotification();
    void ShowNotificationBattle();
    template <class T>
    T* GetStep() const {
        auto it = dicSteps.find(game::FullTypeName<T>());
        return it == dicSteps.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }
    void ShowProgressingBar(::step s, bool isShow);
    virtual void ResetLevel() { index = 0; }

    // Button handlers.
    virtual void OnButtonNextClick();
    virtual void OnButtonDoneClick();
    virtual void OnbuttonCombackSceneHome();
    virtual void OnReplayClick();
    void OnSettingClick();

    virtual void StartStep();
    void DoneStep();
    void PlayFx();
    // The panel of the running step, or null past the last one.
    StepBase* CurrentStep() const;

protected:
    // The progress bar set up and every step registered under its name and
    // initialised, from the first step; a name taken twice is logged and skipped.
    void RegisterSteps();
    // Past the last step: the build is won.
    virtual void OnLastStepDone();

private:
    void PopNotification(engine::Object* tf, engine::Tween& close);
    bool wired_ = false;
};
