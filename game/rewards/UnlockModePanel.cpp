/*
 * Shows how far the player is towards unlocking a mode and offers a reward video as a shortcut.
 * Show fills the panel for one of two modes and springs it in; the buttons end in Hide, which
 * shrinks it and then runs a stored callback that may load a scene or destroy the panel. Input on
 * canvasGroup is off during both animations, so a tap cannot start a second action halfway. Both
 * animations share popTween_, so starting one stops the other.
 */
#include "game/rewards/UnlockModePanel.h"

#include <fmt/format.h>

#include "game/core/PyloButton.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/UserData.h"

namespace {
// Counts the saved monsters, including those the player started with; 0 without a user record.
int MonsterCount() {
    DataUser* u = FindUser();
    return u ? static_cast<int>(u->GetCharacterSaveData().size()) : 0;
}
}  // namespace

std::string UnlockModePanel::ProgressText(int have, int target) {
    // The pattern is a field and not a literal, so fmt checks it only when it runs, and a
    // malformed one throws. It receives the count first and the target second.
    return fmt::format(fmt::runtime(targetText), have, target);
}

std::string UnlockModePanel::DescriptionText(int target) { return fmt::format(fmt::runtime(descriptionShown), target); }

void UnlockModePanel::Start() { Wire(); }

void UnlockModePanel::Wire() {
    // Start and Show both call this, since the panel may be shown before Start has run. The flag
    // keeps each button at one listener, or a click would act twice.
    if (wired_) return;
    wired_ = true;
    engine::Ref<UnlockModePanel> self = this;
    auto bind = [self](engine::Ref<Pylo::Runtime::PyloButton>& b, void (UnlockModePanel::*fn)()) {
        if (Pylo::Runtime::PyloButton* btn = b.Get())
            btn->onClick.AddListener([self, fn] {
                homeui::PlaySound(AudioType::CLICK);
                if (UnlockModePanel* me = self.Get()) (me->*fn)();
            });
    };
    bind(btnClose, &UnlockModePanel::OnCloseClicked);
    bind(btnCloseFullScreen, &UnlockModePanel::OnCloseClicked);
    bind(btnMixBeat, &UnlockModePanel::OnMixBeatClicked);
    bind(btnUnlock, &UnlockModePanel::OnUnlockClicked);
}

void UnlockModePanel::OnDestroy() {
    PyloPanel::OnDestroy();
    // Both tweens can still be running when the panel goes, so they are stopped by handle.
    popTween_.Kill();
    fillTween_.Kill();
}

void UnlockModePanel::Show(bool isBattle) {
    Wire();
    if (homeui::NativeAdOn())
        if (auto* n = objNative.Get()) n->SetActive(true);
    if (auto* g = canvasGroup.Get()) g->interactable = false;
    // Input comes with the end of the spring, not of the fade.
    FadeIn(kPopTime, false);
    if (auto* t = tranformContent.Get()) {
        popTween_.Kill();
        t->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        engine::Ref<engine::CanvasGroup> group = canvasGroup;
        popTween_ = engine::DOScale(t->transform(), 1.0f, kPopTime)
                        .SetEase(engine::Ease::OutBack)
                        .SetLink(this)
                        .OnComplete([group] {
                            if (auto* g = group.Get()) g->interactable = true;
                        });
    } else if (auto* g = canvasGroup.Get()) {
        // With no content there is no spring to wait for, so input is given back at once.
        g->interactable = true;
    }
    _isBattle = isBattle;
    // Monsters to make beyond the starting ones: three for the battle, one for beat mixing.
    _target = isBattle ? 3 : 1;
    if (auto* l = imgLogo.Get()) {
        l->SetSprite(isBattle ? sprLogoBattle : sprLogoMixBeat);
        l->SetNativeSize();
    }
    if (auto* t = tmpTitle.Get()) t->SetText(isBattle ? titleBattle : titleMixBeat);
    // Two monsters made towards the battle's three fill the bar to about 0.67.
    const int have = MonsterCount() - kStartingMonsters;
    if (auto* s = sliProgress.Get()) s->SetValue(static_cast<float>(have) / static_cast<float>(_target));
    if (auto* t = tmpDescription.Get()) t->SetText(DescriptionText(_target));
    if (auto* t = tmpProgress.Get()) t->SetText(ProgressText(have, _target));
}

void UnlockModePanel::Hide(std::function<void()> onComplete) {
    // A second Hide before the first has finished replaces its callback, so just the latest one
    // runs.
    _onHideComplete = std::move(onComplete);
    if (auto* g = canvasGroup.Get()) g->interactable = false;
    engine::RectTransform* t = tranformContent.Get();
    if (!t) return;
    popTween_.Kill();
    FadeOut(kPopTime, nullptr);
    engine::Ref<UnlockModePanel> self = this;
    popTween_ = engine::DOScale(t->transform(), 0.2f, kPopTime)
                    .SetEase(engine::Ease::InBack)
                    .SetLink(this)
                    .OnComplete([self] {
                        UnlockModePanel* me = self.Get();
                        if (!me) return;
                        me->gameObject()->SetActive(false);
                        if (auto* n = me->objNative.Get()) n->SetActive(false);
                        // Moved out and cleared before the call, because the callback may destroy
                        // this panel or start another Hide.
                        auto done = std::move(me->_onHideComplete);
                        me->_onHideComplete = nullptr;
                        if (done) done();
                    });
}

void UnlockModePanel::Hide(bool isDestroy) {
    if (!isDestroy) {
        Hide(std::function<void()>{});
        return;
    }
    engine::Ref<UnlockModePanel> self = this;
    // Naming the std::function type selects the callback overload; the object is destroyed only
    // after the shrink has ended.
    Hide(std::function<void()>([self] {
        if (UnlockModePanel* me = self.Get()) engine::Destroy(me->gameObject());
    }));
}

void UnlockModePanel::OnCloseClicked() {
    homeui::ShowInterstitial("back_unlock_mode_panel", [] {});
    // A nullptr converts to an empty std::function but not implicitly to bool, so this hides the
    // panel without destroying it.
    Hide(nullptr);
}

void UnlockModePanel::OnMixBeatClicked() {
    if (auto* g = canvasGroup.Get()) g->interactable = false;
    // The scene is loaded from the callback, once the panel has finished shrinking.
    Hide(std::function<void()>([] {
        homeui::PlaySound(AudioType::Start);
        SceneFlow::LoadNow("MixMonsterNormal");
    }));
}

// The unlock is granted inside the video's callback, for the mode chosen at the last Show. The
// flag is saved first, then the bar fills, the panel hides and the scene loads.
void UnlockModePanel::OnUnlockClicked() {
    engine::Ref<UnlockModePanel> self = this;
    homeui::ShowRewardVideo("unlock_mode", [self] {
        UnlockModePanel* me = self.Get();
        if (!me) return;
        if (me->_isBattle) UserData::SetIsDanceBattleUnlock(true);
        else UserData::SetIsMixBeatUnlock(true);
        // Kept before the scene changes.
        engine::PlayerPrefs::Save();
        if (auto* g = me->canvasGroup.Get()) g->interactable = false;
        // Runs up to a second later, when the bar is full, so the panel is looked up again through
        // its Ref.
        auto then = [self] {
            if (UnlockModePanel* p = self.Get())
                p->Hide(std::function<void()>([] {
                    homeui::PlaySound(AudioType::Start);
                    SceneFlow::LoadNow("Mixbeat");
                }));
        };
        if (auto* s = me->sliProgress.Get()) {
            me->fillTween_.Kill();
            // Fills the bar to its end over one second, whatever the real progress was, and only
            // then goes on.
            me->fillTween_ = engine::DOValue(s, 1.0f, 1.0f).SetLink(me).OnComplete(then);
        } else {
            then();
        }
    });
}
