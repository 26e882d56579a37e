/*
 * Runs the build screen as a walk through the steps list. OnInit registers and initialises the
 * steps and OnShow starts the first; each press of Next ends the running step, ticks its marker
 * and starts the following one, until the list is used up and GameManager is told of the win. The
 * shared cursor is index, which decides the current step and whether Next or Done is offered.
 * Replay hides the screen first and sets up the new game at the end of the frame.
 */
#include "game/builder/ScreenInGame.h"

#include <algorithm>

#include "game/core/PyloButton.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/ads/AdsManager.h"
#include "game/builder/GameManager.h"
#include "game/builder/ItemEmoji.h"
#include "game/builder/PartBase.h"
#include "game/core/SceneFlow.h"
#include "game/core/ActorExtensions.h"
#include "game/core/AudioManager.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/Plug.h"
#include "game/core/PoolManager.h"
#include "game/core/UIManager.h"
#include "game/data/UserData.h"
#include "game/rewards/BannerCoin.h"

using namespace engine;

BannerCoin* ScreenInGame::GetBannerCoin() const { return bannerCoin.Get(); }

void ScreenInGame::Start() {
    // A second Start would add the listeners again, and one tap would then run its handler twice.
    if (wired_) return;
    wired_ = true;
    Ref<ScreenInGame> self(this);
    if (Pylo::Runtime::PyloButton* b = btnReplay.Get())
        b->onClick.AddListener([self] { if (self) self->OnReplayClick(); });
    if (Pylo::Runtime::PyloButton* b = btnSetting.Get())
        b->onClick.AddListener([self] { if (self) self->OnSettingClick(); });
}

void ScreenInGame::OnInit() {
    ScreenBase::OnInit();
    _isInStepDance = false;
    RegisterSteps();
    if (btnReplay) btnReplay->interactable = false;
}

void ScreenInGame::RegisterSteps() {
    if (progress) progress->Init();
    dicSteps.clear();
    for (auto& r : steps) {
        StepBase* s = r.Get();
        if (!s) continue;
        const std::string name = s->GetName();
        // The first step keeps a name used twice. The later one is left out of dicSteps but stays
        // in steps, so it still takes its turn.
        if (dicSteps.count(name) && dicSteps[name]) {
            Log::Error("Invalid screen name " + name + " of sceneObject " + s->gameObject()->name);
            continue;
        }
        dicSteps[name] = s;
    }
    // A second pass, so that dicSteps is complete before the first Init runs; it also covers steps
    // whose name was already taken.
    for (auto& r : steps)
        if (StepBase* s = r.Get()) s->Init();
    index = 0;
}

void ScreenInGame::OnDestroy() {
    _tweenShowTutorial.Kill();
}

void ScreenInGame::ShowTutorialHint(bool shown) { ShowTutorial(shown); }

void ScreenInGame::OnShow() {
    ScreenBase::OnShow();
    index = 0;
    StartStep();
    if (BannerCoin* b = bannerCoin.Get()) b->ForceUpdate();
    if (Camera* cam = Camera::main()) {
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->orthographicSize = 7;
    }
    if (pointer) pointer->SetActive(UserData::IsFirstOpenMixMonster());
}

void ScreenInGame::OnHide() {
    ScreenBase::OnHide();
    if (tfBtnNext && tfBtnDone) {
        for (Object* b : {tfBtnNext.Get(), tfBtnDone.Get()}) {
            DOKill(b->transform());
            b->SetActive(false);
            // Scale 0 is the start from which ShowButtonNext grows a button the next time.
            b->transform().SetLocalScale({0, 0, 0});
        }
    }
    // Goes through the whole list, so EndStep must bear a call on a step that never started or has
    // already ended.
    for (auto& r : steps)
        if (StepBase* s = r.Get()) s->EndStep();
}

void ScreenInGame::OnReset() {
    if (progress) progress->OnReset();
    ScreenBase::OnReset();
    if (btnReplay) btnReplay->interactable = false;
    _isInStepDance = false;
    if (GameManager* gm = GameManager::Current()) gm->ChangeSizeCharacterInStartGame();
    for (auto& r : steps)
        if (StepBase* s = r.Get()) s->ResetStep();
}

// Gives null for an empty slot and once the last step is done, when index equals the number of
// steps, so callers have to check.
StepBase* ScreenInGame::CurrentStep() const {
    if (index < 0 || index >= static_cast<int>(steps.size())) return nullptr;
    return steps[index].Get();
}

void ScreenInGame::StartStep() {
    StepBase* s = CurrentStep();
    if (!s) return;
    s->StartStep();
    if (progress) progress->ActiveStep(s->step, true);
    // Each step begins without the Next button; ShowButtonNext brings it back.
    if (Object* b = tfBtnNext.Get()) {
        b->SetActive(false);
        DOKill(b->transform());
        b->transform().SetLocalScale({0, 0, 0});
    }
    if (s->step == ::step::dance) {
        if (AudioManager* a = Find<AudioManager>()) a->StopMusic();
        // Remembers that the music was stopped here, so that leaving for home or replaying starts
        // it again.
        _isInStepDance = true;
    }
}

void ScreenInGame::DoneStep() {
    StepBase* s = CurrentStep();
    oldStep = s;
    if (s) {
        s->EndStep();
        if (progress) {
            progress->ActiveStep(s->step, false);
            progress->ActiveComleteStep(s->step, true);
        }
    }
    // Moves on only after the old step is ended and ticked, since both used the old cursor. With 6
    // steps, finishing index 4 starts step 5; finishing 5 makes index 6 and goes to
    // OnLastStepDone.
    ++index;
    if (index < static_cast<int>(steps.size())) StartStep();
    else OnLastStepDone();
}

void ScreenInGame::OnLastStepDone() {
    if (GameManager* gm = GameManager::Current()) gm->OnWin();
}

void ScreenInGame::PlayFx() {
    if (!itemEmoji) return;
    Object* parent = tfFx ? tfFx.Get() : gameObject();
    Object* o = nullptr;
    PoolManager* pool = PoolManager::Current();
    if (pool && pool->poolDestroy) {
        if (Transform* t = pool->SpawnObject(itemEmoji)) {
            t->SetParent(&parent->transform(), false);
            o = t->gameObject();
        }
    }
    // Reached when there is no usable pool or the pool spawned nothing.
    if (!o) o = Instantiate(itemEmoji, parent);
    if (!o) return;
    if (auto* e = o->GetComponent<ItemEmoji>()) e->SetData()->Play();
}

void ScreenInGame::ShowTutorial(bool isActive) {
    // The old timer has to go first, or it would hide a newly shown hint before its own 5 seconds
    // are over.
    _tweenShowTutorial.Kill();
    if (!tfTutorial) return;
    tfTutorial->SetActive(isActive);
    if (!isActive) return;
    Ref<Object> tut = tfTutorial;
    _tweenShowTutorial = Tweens::DelayedCall(5, [tut] {
        if (tut) tut->SetActive(false);
    }, true).SetLink(this);
}

void ScreenInGame::ShowButtonNext(bool isActive) {
    Object* target = nullptr;
    // With 6 steps, index 5 is the last and picks Done; lower ones pick Next.
    if (index + 1 == static_cast<int>(steps.size())) {
        target = tfBtnDone.Get();
        isActive = true;  // the last step can always be finished
    } else {
        target = tfBtnNext.Get();
    }
    if (!target) return;
    target->SetActive(isActive);
    Tween t = DOScale(target->transform(), 1.0f, 0.25f);
    if (curve) t.SetEase(curve);
    else t.SetEase(Ease::OutBack);
}

void ScreenInGame::TurnOffPointerInStepHead() {
    if (btnReplay) btnReplay->interactable = true;
    // Must come before the first pointer is switched off, because the second one appears only if
    // the first was still showing.
    if (pointer && pointer->activeSelf() && pointer2) pointer2->SetActive(true);
    if (pointer) pointer->SetActive(false);
}

void ScreenInGame::PopNotification(Object* tf, Tween& close) {
    if (!tf) return;
    Transform* t = &tf->transform();
    // Stops a pop or fold in progress, and the line below stops the pending close, so a repeated
    // call shows the notice for its full time again.
    DOKill(*t);
    close.Kill();
    tf->SetActive(true);
    t->SetLocalScale({1, 0, 1});
    DOScale(*t, 1.0f, 0.3f).SetEase(Ease::OutBack);
    // After 1 second the height folds to 0. close holds only the delay, so SetTarget is what lets
    // DOKill above reach the fold. The links tie both tweens to the notice's object, which matters
    // because the lambdas keep a bare Transform pointer.
    close = Tweens::DelayedCall(1, [t] {
        Tweens::To([t] { return t->localScale().y; },
                   [t](float y) { Vec3 s = t->localScale(); t->SetLocalScale({s.x, y, s.z}); }, 0.0f, 0.3f)
            .SetEase(Ease::InBack).SetTarget(t).SetLink(t->gameObject());
    }, true).SetLink(tf);
}

void ScreenInGame::ShowNotification() { PopNotification(tfNotification.Get(), tweenShowNoti); }
void ScreenInGame::ShowNotificationBattle() { PopNotification(tfNotificationBattle.Get(), tweenShowNotiBattle); }

void ScreenInGame::ShowProgressingBar(::step s, bool isShow) {
    if (progress) progress->ActiveStep(s, isShow);
}

void ScreenInGame::OnButtonNextClick() {
    StepBase* s = CurrentStep();
    if (!s) return;  // past the last step nothing is running
    if (fxNextDoneBtn) fxNextDoneBtn->Play();
    homeui::PlaySound(AudioType::BtnNext);
    // The game hears of the finished step before DoneStep moves the cursor and starts the next
    // one.
    if (IBuildGame* game = Plug<IBuildGame>::Get()) game->DoneStep(s->step);
    DoneStep();
    PlayFx();
    if (pointer2 && pointer2->activeSelf()) pointer2->SetActive(false);
}

void ScreenInGame::OnButtonDoneClick() {
    if (steps.empty()) return;
    GameManager* gm = GameManager::Current();
    // The win is taken once per game; a second press waits for a replay.
    if (gm && gm->IsWinTaken()) {
        Log::Info("Done pressed again after the win: ignored");
        return;
    }
    // After the last step index equals the step count, so with 6 steps 6 becomes 5. A press while
    // the win is not yet taken then finishes the last step again and reaches OnLastStepDone.
    index = std::clamp(index, 0, static_cast<int>(steps.size()) - 1);
    StepBase* s = CurrentStep();
    if (gm && s) gm->DoneStep(s->step);
    DoneStep();
}

void ScreenInGame::OnbuttonCombackSceneHome() {
    homeui::PlaySound(AudioType::CLICK);
    if (_isInStepDance)
        if (AudioManager* a = Find<AudioManager>()) a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    homeui::ShowInterstitial("back_home_mix_monster");
    if (AdsManager* ads = AdsManager::instance()) ads->HideMrecCollap(true, true);
    // The screen is hidden only when LoadNow returns true; otherwise it stays up and usable.
    if (SceneFlow::LoadNow("Home")) OnHide();
}

void ScreenInGame::OnReplayClick() {
    homeui::PlaySound(AudioType::CLICK);
    // With no UIManager to hide the screen, it runs its own OnHide, so the steps are ended in that
    // case too.
    if (UIManager* ui = Find<UIManager>()) ui->HideScreen<ScreenInGame>();
    else OnHide();
    if (_isInStepDance)
        if (AudioManager* a = Find<AudioManager>()) a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    // Wait for the hide to finish before the new game is set up.
    ActorExtensions::ActionWaitForEndOfFrame(this, [] {
        if (GameManager* gm = GameManager::Current()) gm->PlayAgain();
    });
}

void ScreenInGame::OnSettingClick() {
    homeui::PlaySound(AudioType::CLICK);
    UIManager* ui = Find<UIManager>();
    // A missing UIManager and an unknown popup name both give null here and end in the same
    // PopupMissing call.
    if (PopupBase* p = ui ? ui->GetPopupByName("PopupSetting") : nullptr) p->OnShow();
    else homeui::PopupMissing("PopupSetting");
}
