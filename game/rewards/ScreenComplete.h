// The screen that closes a build: a short intro clip over the scene, then the
// finished monster on a background with its rarity stars counted up, its
// badge, its end-of-game dance, and the four ways on (once more, the other
// build mode, beat mixing, home), each asking for an interstitial.
#pragma once

#include <vector>

#include "game/core/PyloButton.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "game/core/ParticleFx.h"
#include "game/rewards/ResultFigure.h"
#include "game/rewards/ResultScreenBase.h"

class BannerCoin;

class ScreenComplete : public ResultScreenBase {
public:
    std::vector<engine::Ref<engine::Object>> objBgs;
    std::vector<engine::Ref<engine::Object>> objStarRarity;  // each has one child, the animated star
    std::vector<engine::Ref<engine::Object>> objRarity;      // index r-1: badge of rarity r
    engine::Ref<ResultFigure> characterUI;
    engine::Ref<Pylo::Runtime::PyloButton> goHome, btnMixMonster, btnMixMonsterRandom, btnMixBeat;
    engine::Ref<engine::Object> pointer;
    engine::Ref<engine::Object> barFx;
    engine::Ref<ParticleFx> dolarFx;
    engine::Ref<engine::Component> _animEYES;
    engine::Ref<BannerCoin> _banerCoin;
    int _indexStarShow = -1;
    float timeToActionAnimStar = 0.7f;

    void SetBG(int id);
    void StartShow();
    void SetCoinFromRarity(int valueRarity);

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnReset() override;
    void OnDestroy() override;

    void OnButtonHomeClick();
    void OnButtonMixBeat();
    void OnButtonClickPlayOnceMore();
    void OnChangeModeMixMonster();
    void OnBtnBattleDanceClick();

    // The rarity the reveal counts stars for.
    int revealRarity() const { return rarity_; }

private:
    void HideMonsters() override;
    void AnimStarShow();
    void ShowBadgeAndDance();
    void ShowButtons();
    void LoadScene(const char* name);
    void StartPulse();
    void StopPulse();
    engine::Tween _pulse;
    int rarity_ = 0;
};
