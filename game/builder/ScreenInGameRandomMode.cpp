/*
 * Turns a press of the make button into one finished part. OnButtonNextClick draws the result
 * first, then starts _tweenRandom, which only shuffles the dice faces; its completion calls
 * OnRollComplete, which hands the drawn entry to GameManager and moves to the next step. While
 * that tween is active a roll is running, so it serves as the lock against a second roll and must
 * be stopped before the screen is reset or left. CurrentStep decides what a press makes, and the
 * dance step has no roll.
 */
#include "game/builder/ScreenInGameRandomMode.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/ads/AdsManager.h"
#include "game/builder/GameManager.h"
#include "game/core/ActorExtensions.h"
#include "game/core/AudioManager.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/core/UIManager.h"
#include "game/data/GameRandom.h"
#include "game/data/UserData.h"
#include "game/rewards/BannerCoin.h"

using namespace engine;

// The base sets itself up first; ResetLevel then puts the dice, bar and make button in their
// starting state.
void ScreenInGameRandomMode::OnInit() {
    ScreenInGame::OnInit();
    ResetLevel();
}

void ScreenInGameRandomMode::OnDestroy() {
    ScreenInGame::OnDestroy();
    _tweenRandom.Kill();
}

void ScreenInGameRandomMode::ShowFaces(const std::string& sprite) {
    for (auto& f : facesDice)
        if (Image* img = f.Get()) img->SetSprite(sprite);
}

void ScreenInGameRandomMode::ShowDiceAndBar(bool shown) {
    if (progress) progress->gameObject()->SetActive(shown);
    if (dice) dice->SetActive(shown);
}

// Clears each of the three hints, not just the one tutorial points at, so no hint of an earlier
// part stays on.
void ScreenInGameRandomMode::HideHints() {
    for (Object* o : {tfTutorialEyes.Get(), tfTutorialMouth.Get(), tfTutorialAcc.Get()})
        if (o) o->SetActive(false);
}

void ScreenInGameRandomMode::ResetLevel() {
    index = 0;
    if (btnMakePart) btnMakePart->interactable = true;
    ShowFaces(sprSymbolMystery);
    ShowDiceAndBar(true);
}

// Calls ScreenBase::OnReset directly and not ScreenInGame's, so whatever this mode needs from a
// reset has to be done here.
void ScreenInGameRandomMode::OnReset() {
    // Comes first, so that a roll still running cannot finish and set a part on the reset screen.
    StopRoll();
    if (progress) progress->OnReset();
    ScreenBase::OnReset();
    if (btnReplay) btnReplay->interactable = false;
    if (btnMakePart) btnMakePart->interactable = true;
    ShowFaces(sprSymbolMystery);
    ShowDiceAndBar(true);
    if (tfSelectMusic) tfSelectMusic->SetActive(false);
    if (Object* b = tfBtnDone.Get()) {
        // A pop-in still running would overwrite the zero scale set below.
        DOKill(b->transform());
        b->SetActive(false);
        b->transform().SetLocalScale({0, 0, 0});
    }
    if (GameManager* gm = GameManager::Current()) gm->ChangeSizeCharacterInStartGame();
    HideHints();
    for (auto& r : steps)
        if (StepBase* s = r.Get()) s->ResetStep();
}

// Ends each panel, not only the current one, and goes past ScreenInGame::OnHide to ScreenBase.
void ScreenInGameRandomMode::OnHide() {
    ScreenBase::OnHide();
    for (auto& r : steps)
        if (StepBase* s = r.Get()) s->EndStep();
}

void ScreenInGameRandomMode::StartStep() {
    StepBase* s = CurrentStep();
    if (!s) return;
    s->StartStep();
    if (progress) progress->ActiveStep(s->step, true);
    Object* make = tfBtnNext.Get();
    // The dance is picked by hand, so there is nothing to make: the button goes away and the music
    // stops.
    if (s->step == ::step::dance) {
        if (make) make->SetActive(false);
        if (AudioManager* a = Find<AudioManager>()) a->StopMusic();
        return;
    }
    if (Text* t = tmpButtonMake.Get()) t->SetText(s->nameStep);
    if (make) {
        // Stops a scale animation before forcing full size, or the button could be left at an
        // in-between scale.
        DOKill(make->transform());
        make->transform().SetLocalScale({1, 1, 1});
        make->SetActive(true);
    }
}

void ScreenInGameRandomMode::ShowButtonNext(bool isActive) {
    // On the last step the music picker gives way to the done button.
    if (index + 1 == static_cast<int>(steps.size()) && tfSelectMusic) tfSelectMusic->SetActive(false);
    ScreenInGame::ShowButtonNext(isActive);
}

void ScreenInGameRandomMode::ShowTutorialHintRandom(bool shown, ::step part) { ShowTutorial(shown, part); }

// Hiding works for any part, because the hint in use is switched off before the switch. Head, body
// and dance have no hint here and return with tutorial and its tween untouched.
void ScreenInGameRandomMode::ShowTutorial(bool isActive, ::step s) {
    if (!isActive && tutorial) tutorial->SetActive(false);
    Object* hint = nullptr;
    switch (s) {
        case ::step::eyes: hint = tfTutorialEyes.Get(); break;
        case ::step::mouth: hint = tfTutorialMouth.Get(); break;
        case ::step::acc: hint = tfTutorialAcc.Get(); break;
        default: return;
    }
    tutorial = hint;
    _tweenShowTutorial.Kill();
    if (hint) hint->SetActive(isActive);  // stays until a later call hides it
}

void ScreenInGameRandomMode::OnButtonNextClick() {
    StepBase* s = CurrentStep();
    if (!s || s->step == ::step::dance) return;  // nothing to make
    // A second press while the dice rolls (or a press on a disabled button
    // reaching here by script) must not start a second roll.
    if (IsRolling() || (btnMakePart && !btnMakePart->interactable)) {
        Log::Info("Make pressed while the dice rolls: ignored");
        return;
    }
    homeui::ShowInterstitial("make_part_character");
    if (btnReplay) btnReplay->interactable = true;
    if (btnMakePart) btnMakePart->interactable = false;
    HideHints();
    if (pointer) pointer->SetActive(false);
    if (AudioManager* a = Find<AudioManager>()) a->PlaySpin();
    GameManager* gm = GameManager::Current();
    // From the second step on, the previous step is reported as done only now, when the next roll
    // begins.
    if (index > 0 && oldStep && gm) gm->DoneStep(oldStep->step);

    // The result is fixed before the dice moves. With unlocked entries {1, 4, 7}, a draw of 1
    // gives rolled = 4; an empty list leaves rolled at -1, which OnRollComplete takes as no part.
    const std::vector<int> unlocked = s->UnlockedIndices();
    int rolled = -1;
    if (unlocked.empty())
        Log::Warning(fmt::format("The {} step has no unlocked entry: its part stays empty", s->GetName()));
    else
        rolled = unlocked[GameRandom::Index(static_cast<int>(unlocked.size()))];

    Ref<ScreenInGameRandomMode> self(this);
    Ref<StepBase> panel(s);
    // The tweened value is ignored: the tween is just a timer that picks new faces on each update.
    // The screen and panel are checked again each time, as either may be gone by then.
    _tweenRandom = Tweens::Virtual(0, 2, kRollSeconds, [self, panel](float) {
        ScreenInGameRandomMode* me = self.Get();
        StepBase* p = panel.Get();
        if (!me || !p || p->sprIcons.empty()) return;
        const int n = static_cast<int>(p->sprIcons.size());
        for (auto& f : me->facesDice) {
            int i = GameRandom::Index(n);
            // An entry without a picture is swapped for entry 1, or for entry 0 when it is the
            // only one: with n = 8 the index is 1, with n = 1 it is 0.
            if (p->sprIcons[i].empty()) i = std::min(1, n - 1);
            if (Image* img = f.Get()) img->SetSprite(p->sprIcons[i]);
        }
    }).SetEase(Ease::Linear).SetLink(this).OnComplete([self, rolled] {
        if (ScreenInGameRandomMode* me = self.Get()) me->OnRollComplete(rolled);
    });
}

void ScreenInGameRandomMode::OnRollComplete(int rolled) {
    StepBase* s = CurrentStep();
    if (!s) return;
    if (AudioManager* a = Find<AudioManager>()) a->StopSpin();
    // The faces stop on the entry drawn at the press; -1 or an index without an icon brings back
    // the mystery symbol.
    if (rolled >= 0 && rolled < static_cast<int>(s->sprIcons.size())) ShowFaces(s->sprIcons[rolled]);
    else ShowFaces(sprSymbolMystery);
    homeui::PlaySound(AudioType::Appear);
    GameManager* gm = GameManager::Current();
    // Must run before DoneStep, while s is still the step that was rolled.
    if (rolled >= 0 && gm) gm->GenItem(s->step, rolled);
    DoneStep();
    if (btnMakePart) btnMakePart->interactable = true;
    // Read again after DoneStep, since the layout below depends on the step that comes next, not
    // on the one just made.
    StepBase* now = CurrentStep();
    if (!now || !gm) return;
    if (now->step == ::step::body) {
        gm->ChangeCharacterPostion({});
    } else if (now->step == ::step::dance) {
        if (tfSelectMusic) tfSelectMusic->SetActive(true);
        ShowDiceAndBar(false);
        gm->ChangeCharacterPostionDance({});
    }
}

// Ends a roll without a result: OnRollComplete does not run, so the step stays current and gets no
// part.
void ScreenInGameRandomMode::StopRoll() {
    if (_tweenRandom.IsActive()) Log::Info("The dice roll is stopped: this step's part is not set");
    _tweenRandom.Kill();
    if (AudioManager* a = Find<AudioManager>()) a->StopSpin();
}

void ScreenInGameRandomMode::OnbuttonCombackSceneHome() {
    homeui::PlaySound(AudioType::CLICK);
    if (AudioManager* a = Find<AudioManager>()) a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    StopRoll();
    homeui::ShowInterstitial("back_home_mix_monster");
    if (AdsManager* ads = AdsManager::instance()) ads->HideMrecCollap(true, true);
    // The screen is hidden only if the home scene could be loaded; otherwise it stays up.
    if (SceneFlow::LoadNow("Home")) OnHide();
}

void ScreenInGameRandomMode::OnReplayClick() {
    homeui::PlaySound(AudioType::CLICK);
    if (AudioManager* a = Find<AudioManager>()) a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    StopRoll();
    OnHide();
    // The restart waits for the end of the frame, so this click handler and OnHide finish first.
    // GameManager is looked up at that later moment.
    ActorExtensions::ActionWaitForEndOfFrame(this, [] {
        if (GameManager* gm = GameManager::Current()) gm->PlayAgain();
    });
}
