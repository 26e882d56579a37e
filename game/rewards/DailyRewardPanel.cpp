/*
 * Runs the calendar from opening to claim. Show springs the content open, sets up the day cells
 * and sets the claim button by the interval check. A claim goes to the current day's cell, which
 * moves the saved day and time on, so the cells are set up again before the panel closes a second
 * later. The handles for the spring and the delayed close let a new Show or Hide stop what an
 * earlier one left running.
 */
#include "game/rewards/DailyRewardPanel.h"

#include "game/core/PyloButton.h"
#include "engine/core/World.h"
#include "engine/serial/DateTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/data/UserData.h"
#include "game/core/HomeServices.h"

bool DailyRewardPanel::IsClaimPossible() {
    return engine::DateTime::Now().SecondsSince(UserData::LastTimeGetReward()) >= kClaimInterval;
}

void DailyRewardPanel::Start() {
    // Show calls this as well as the engine, and a second set of listeners would run the claim
    // handler twice on one tap.
    if (wired_) return;
    wired_ = true;
    engine::Ref<DailyRewardPanel> self = this;
    if (auto* b = btnClaim.Get())
        b->onClick.AddListener([self] {
            if (DailyRewardPanel* me = self.Get()) me->OnClaimClicked();
        });
    if (auto* b = btnClose.Get())
        b->onClick.AddListener([self] {
            if (DailyRewardPanel* me = self.Get()) me->OnCloseClicked();
        });
}

void DailyRewardPanel::OnDestroy() {
    PyloPanel::OnDestroy();
    pulse_.Kill();
    popTween_.Kill();
    hideCall_.Kill();
}

void DailyRewardPanel::Show() {
    // Buttons are wired on first use too: the panel may be shown in the
    // frame its scene starts, before its own start hook.
    Start();
    // A close still waiting from the last claim would shut the panel just reopened.
    hideCall_.Kill();
    if (auto* t = tranformContent.Get()) {
        // A closing spring left running would pull the scale towards 0.2 against this one and then
        // switch the object off.
        popTween_.Kill();
        t->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        popTween_ = engine::DOScale(t->transform(), 1.0f, kPopTime).SetEase(engine::Ease::OutBack).SetLink(this);
    }
    FadeIn(kPopTime, true);
    // OnClaimClicked turns this off, so each opening has to turn it back on.
    if (auto* g = canvasGroup.Get()) g->interactable = true;
    if (homeui::NativeAdOn())
        if (auto* n = objNative.Get()) n->SetActive(true);
    for (size_t i = 0; i < elementList.size(); ++i)
        if (DayRewardElement* e = elementList[i].Get()) e->SetUp(static_cast<int>(i) + 1);
    SetInterativeClaim(IsClaimPossible());
}

void DailyRewardPanel::PlayPulse(bool on) {
    Pylo::Runtime::PyloButton* b = btnClaim.Get();
    if (!b) return;
    // One endless tween is made on first use and then paused and resumed; SetAutoKill(false) keeps
    // it for reuse.
    if (!pulse_.IsActive())
        pulse_ = engine::DOScale(b->transform(), 1.08f, 0.5f)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetEase(engine::Ease::InOutSine)
                     .SetAutoKill(false)
                     .SetLink(b);
    if (on) {
        pulse_.Play();
    } else {
        pulse_.Pause();
        // Pausing leaves the button at whatever scale the pulse had reached.
        b->transform().SetLocalScale({1, 1, 1});
    }
}

void DailyRewardPanel::SetInterativeClaim(bool on) {
    PlayPulse(on);
    if (auto* b = btnClaim.Get()) b->interactable = on;
    if (auto* i = imgClaim.Get()) i->SetSprite(on ? sprClaim : sprClaimLock);
    if (auto* e = UIEffect.Get()) e->SetEnabled(on);
}

void DailyRewardPanel::Hide(bool isDestroy) {
    engine::Ref<DailyRewardPanel> self = this;
    auto done = [self, isDestroy] {
        DailyRewardPanel* me = self.Get();
        if (!me) return;
        if (isDestroy) {
            engine::Destroy(me->gameObject());
            return;
        }
        me->gameObject()->SetActive(false);
        if (homeui::NativeAdOn())
            if (auto* n = me->objNative.Get()) n->SetActive(false);
    };
    popTween_.Kill();
    engine::RectTransform* t = tranformContent.Get();
    // With no content there is no tween to carry the completion, so it runs at once.
    if (!t) {
        done();
        return;
    }
    FadeOut(kPopTime, nullptr);
    popTween_ = engine::DOScale(t->transform(), 0.2f, kPopTime).SetEase(engine::Ease::InBack).SetLink(this).OnComplete(done);
}

void DailyRewardPanel::OnClaimClicked() {
    homeui::PlaySound(AudioType::CLICK);
    // Blocks a second claim tap during the second before the panel closes.
    if (auto* g = canvasGroup.Get()) g->interactable = false;
    if (auto* e = UIEffect.Get()) e->SetEnabled(false);
    const int c = UserData::CurrrentDayReward();
    // The cell of day c: only days 1..7 have one.
    if (IsClaimPossible() && c >= 1 && c <= static_cast<int>(elementList.size())) {
        // Days count from 1 and the list from 0, so day 3 is elementList[2].
        if (DayRewardElement* e = elementList[static_cast<size_t>(c - 1)].Get()) {
            e->SetOnShinyEff(false);
            e->GetReward();
        }
    }
    // After day 3 is claimed the saved day is 4 and the wait has begun, so cell 3 keeps the today
    // frame (4 == 3 + 1) and gains its tick (3 < 4).
    for (size_t i = 0; i < elementList.size(); ++i)
        if (DayRewardElement* e = elementList[i].Get()) e->SetUp(static_cast<int>(i) + 1);
    PlayPulse(false);
    engine::Ref<DailyRewardPanel> self = this;
    hideCall_ = engine::Tweens::DelayedCall(1.0f, [self] {
        if (DailyRewardPanel* me = self.Get()) me->Hide();
    }, true).SetLink(this);
    if (OnClaim) OnClaim();
}

void DailyRewardPanel::OnCloseClicked() {
    homeui::PlaySound(AudioType::CLICK);
    homeui::ShowInterstitial("back_daily_reward_panel", [] {});
    Hide();
}
