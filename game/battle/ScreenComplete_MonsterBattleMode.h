// The result of the two-monster mode: a short intro clip over the stage,
// then both monsters under a price tag each that rolls through random
// nine-digit prices for 3 s and settles on the price the monster was stored
// worth, a cheer, and the four ways on (home, once more, beat mixing, the
// step-by-step build).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/ParticleFx.h"
#include "game/core/PyloButton.h"
#include "game/rewards/ResultScreenBase.h"

class ScreenComplete_MonsterBattleMode : public ResultScreenBase {
public:
    engine::Ref<engine::Text> moneySlot1Tmp, moneySlot2Tmp;
    engine::Ref<Pylo::Runtime::PyloButton> goHome, goBtnOnceMore, goBtnMixBeat, goBtnMixMonster;
    engine::Ref<engine::Object> congratText;
    engine::Ref<ParticleFx> dolarFx;
    // The prices the two tags settle on, drawn once per run (0 before).
    int priceSlot1 = 0, priceSlot2 = 0;

    // Tag prices: rolling values in [kPriceMin, kPriceEnd); a settled price
    // is whole thousands, so the monster's money (kept in thousands) is it exactly.
    static constexpr int kPriceMin = 100000000;
    static constexpr int kPriceEnd = 999999999;
    static constexpr float kRollSeconds = 3;

    static int DrawPrice();
    static int DrawRollingPrice();
    // "$" and the price with "," between groups of three (123456789 -> "$123,456,789").
    static std::string PriceText(int price);
    // The money a monster tagged at `price` carries (money counts thousands).
    static float MoneyOfPrice(int price);

    void StartShow();
    // Draws the two settled prices, once per run.
    void DrawPrices();
    void SetRandomMoney();
    void StartRandomTextEffect(engine::Text* moneyText, int finalValue);
    // Whether a tag is still rolling.
    bool IsRolling() const { return _rolling > 0; }

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

    void OnButtonHomeClick();
    void OnButtonMixBeatClick();
    void OnButtonMixMonsterClick();
    void OnButtonOnceMoreClick();

private:
    void ShowButtons(bool shown);
    void HideMonsters() override;
    // Leaves for `scene` through the loading screen; false (nothing hidden) when it is missing.
    bool Leave(const char* scene);
    int _rolling = 0;
    bool _pricesDrawn = false;
};
