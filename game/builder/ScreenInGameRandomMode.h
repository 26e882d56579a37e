// The build screen of the random build: for head, eyes, mouth, accessory and
// body the player presses make, the dice rolls 2.4 s through the step's icons
// with the spin sound and the step gets a random unlocked entry; only the
// dance is picked by hand, then done ends the game as in the step-by-step
// build. The rest (steps, progress, notifications, settings) is ScreenInGame's.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/builder/ITutorialHintRandom.h"
#include "game/builder/ScreenInGame.h"
#include "game/core/PyloButton.h"

class ScreenInGameRandomMode : public ScreenInGame, public ITutorialHintRandom {
public:
    static constexpr float kRollSeconds = 2.4f;

    engine::Ref<Pylo::Runtime::PyloButton> btnMakePart;
    engine::Ref<engine::Text> tmpButtonMake;
    engine::Ref<engine::Object> tfSelectMusic;
    engine::Ref<engine::Object> tfTutorialEyes, tfTutorialMouth, tfTutorialAcc;
    engine::Ref<engine::Object> tutorial;  // the drag hint in use
    engine::Ref<engine::Object> dice;
    std::vector<engine::Ref<engine::Image>> facesDice;
    std::string sprSymbolMystery;
    engine::Tween _tweenRandom;

    void OnInit() override;
    void OnHide() override;
    void OnReset() override;
    void OnDestroy() override;
    void ResetLevel() override;
    void StartStep() override;
    void ShowButtonNext(bool isActive) override;
    void ShowTutorial(bool isActive, ::step s);
    // The rolled part's drag hint while this screen is in the scene.
    void ShowTutorialHintRandom(bool shown, ::step part) override;

    void OnButtonNextClick() override;  // the make button
    void OnbuttonCombackSceneHome() override;
    void OnReplayClick() override;

    bool IsRolling() const { return _tweenRandom.IsActive(); }

private:
    void StopRoll();
    void ShowFaces(const std::string& sprite);
    void HideHints();
    void ShowDiceAndBar(bool shown);
    void OnRollComplete(int rolled);
};
