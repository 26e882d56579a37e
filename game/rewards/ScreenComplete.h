// The screen that closes a build: a short intro clip over the scene, then the
// finished monster on a background with its rarity stars counted up, its
// badge, its end-of-game dance, and the four ways on (once more, the other
// build mode, beat mixing, home), each asking for an interstitial.
#pragma once

#include <functional>
#include <vector>

#include "game/core/PyloButton.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "game/core/ParticleFx.h"
#include "game/core/ScreenBase.h"
#include "game/rewards/ResultFigure.h"
#include "engine/render/VideoPlayer.h"

class BannerCoin;

class ScreenComplete : public ScreenBase {
public:
    engine::Ref<engine::CanvasGroup> panelResult;
    engine::Ref<engine::VideoPlayer> videoPlayerIntro;
    std::vector<engine::VideoClipPtr> videoIntros;
    std::vector<engine::Ref<engine::Object>> objBgs;
    engine::VideoClipPtr introClip;
    std::vector<engine::Ref<engine::Object>> objStarRarity;  // each has one child, the animated star
    std::vector<engine::Ref<engine::Object>> objRarity;      // index r-1: badge of rarity r
    engine::Ref<ResultFigure> characterUI;
    bool isPrepareIntroComplete = false;
    int randomVideoIntro = 0;
    engine::Ref<Pylo::Runtime::PyloButton> goHome, btnMixMonster, btnMixMonsterRandom, btnMixBeat;
    engine::Ref<engine::Object> pointer;
    engine::Ref<engine::Object> barFx;
    engine::Ref<ParticleFx> dolarFx;
    engine::Ref<engine::Component> _animEYES;
    engine::Ref<BannerCoin> _banerCoin;
    int _indexStarShow = -1;
    float timeToActionAnimStar = 0.7f;

    void PlayOnPrepareConplete(std::function<void()> action);
    void SetBG(int id);
    void StartShow();
    void SetCoinFromRarity(int valueRarity);

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnReset() override;
    void ForceHide();
    void OnDestroy() override;

    void OnButtonHomeClick();
    void OnButtonMixBeat();
    void OnButtonClickPlayOnceMore();
    void OnChangeModeMixMonster();
    void OnBtnBattleDanceClick();

    // Chooses the next intro clip (never the last one again when there are two or more).
    void RandomVideoIntro();
    // The intro to play after clip `last` of `count`: a different one when
    // there are two or more, the only one otherwise, -1 without any.
    static int NextIntroIndex(int count, int last);
    // The rarity the reveal counts stars for.
    int revealRarity() const { return rarity_; }

private:
    engine::Routine Intro(std::function<void()> action);
    void AnimStarShow();
    void ShowBadgeAndDance();
    void ShowButtons();
    void LoadScene(const char* name);
    engine::Image* RawImage() const;
    engine::Tween Later(float seconds, std::function<void()> fn);
    void StartPulse();
    void StopPulse();
    engine::Tween _pulse;
    int _prepareListener = 0;
    int rarity_ = 0;
};
