// The home hub: the three build modes (step by step, random, two
// monsters), beat mixing (behind its unlock panel), settings, the daily
// reward (by itself once per run and by its button), the coin banner and
// the bottom banner ad. On the very first run every other
// entry is locked and a hand points at the normal build.
#pragma once

#include <vector>

#include "game/core/PyloButton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

class ButtonInHome;
class DailyRewardPanel;
class UnlockModePanel;
class BannerCoin;

class HomeController_An : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectBtnStart;
    engine::Ref<engine::Object> goBtnCollection;
    engine::Ref<engine::Object> diymixAnim;  // the build button's idle wobble plays on it
    engine::Ref<Pylo::Runtime::PyloButton> btnSetting;
    engine::Ref<Pylo::Runtime::PyloButton> btnMixBeat;
    engine::Ref<Pylo::Runtime::PyloButton> btnMixMonsterRandom;
    engine::Ref<Pylo::Runtime::PyloButton> btnMixMonsterNormal;
    engine::Ref<Pylo::Runtime::PyloButton> btnMonsterBattle;  // the two-monster build
    engine::Ref<engine::Object> objTutorial;
    std::vector<engine::Ref<ButtonInHome>> buttonInHomes;
    engine::Ref<DailyRewardPanel> rewardPanel;
    engine::Ref<UnlockModePanel> unlockModePanel;
    engine::Ref<Pylo::Runtime::PyloButton> btnDailyReward;
    engine::Ref<engine::Object> objNoti;
    engine::Ref<BannerCoin> bannerCoin;
    engine::Ref<Pylo::Runtime::PyloButton> btnMap;       // opens the party map
    engine::Ref<Pylo::Runtime::PyloButton> btnHotTrend;  // opens the story

    void Start() override;
    void OnDestroy() override;

    void OnMixMonsterNormal();
    void OnMixMonsterRandom();
    void OnMonsterBattle();
    void ClickMixBeat();
    void OnClickBtnCollection();
    void OnClickMap();
    void OnClickVideoHotTrend();
    // The daily reward button and its dot, from the saved calendar.
    void RefreshDailyReward();

    // Whether beat mixing opens directly (unlocked, or more than the two
    // starting monsters).
    static bool CanOpenMixBeat();

    // Run-time looks, for tools and tests.
    bool pulsing() const { return pulse_.IsActive(); }
    bool idlePlaying() const { return idle_.IsActive(); }

private:
    void OpenDailyReward();
    engine::Tween pulse_;
    engine::Tween idle_;
};
