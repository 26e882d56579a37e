/*
 * Runs the building of two monsters one after the other on one stage. OnInit clears the per-run
 * state and offers both pads; a tap goes to OnClickSlot, which zooms in, hands the slot to
 * MonsterBattleGameManager and starts the steps. The first monster ends with the back button,
 * which resets the steps and returns to the overview; the second ends with done, after which the
 * manager is called once a short delay has passed. _building, _doneTaken, _built and
 * currentMonsterIndex together decide which presses count.
 */
#include "game/battle/ScreenInGame_MonsterBattleMode.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/battle/MonsterBattleGameManager.h"
#include "game/core/ActorExtensions.h"
#include "game/core/AudioManager.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/core/UIManager.h"
#include "game/rewards/BannerCoin.h"

using namespace engine;

namespace {
void Shown(const Ref<Pylo::Runtime::PyloButton>& b, bool on) {
    if (Pylo::Runtime::PyloButton* x = b.Get()) x->gameObject()->SetActive(on);
}
}  // namespace

void ScreenInGame_MonsterBattleMode::OnInit() {
    ScreenInGame::OnInit();
    if (Camera* cam = Camera::main()) cam->orthographicSize = kOverviewSize;
    // Nothing else in this class sets the monster count, _built or _doneTaken back, so without
    // these lines a second run would find both pads refused.
    currentMonsterIndex = 0;
    _building = false;
    _doneTaken = false;
    _built[0] = _built[1] = false;
    Ref<ScreenInGame_MonsterBattleMode> self(this);
    // AddListener adds up over repeated OnInit calls, so the back button is wired once; the pads'
    // onDown is assigned, so a repeat merely replaces it.
    if (!_wiredBattle) {
        _wiredBattle = true;
        if (Pylo::Runtime::PyloButton* b = btnBack.Get())
            b->onClick.AddListener([self] { if (self) self->OnButtonBackClick(); });
    }
    if (AddSlotBtn* s = btnAddSlot1.Get()) s->onDown = [self] { if (self) self->OnClickSlot(1); };
    if (AddSlotBtn* s = btnAddSlot2.Get()) s->onDown = [self] { if (self) self->OnClickSlot(2); };
    ShowSlotButton(1, true);
    ShowSlotButton(2, true);
    Shown(btnBack, false);
    ShowOverview(true);
}

void ScreenInGame_MonsterBattleMode::ShowOverview(bool overview) {
    if (Object* h = tfSlotHint.Get()) h->SetActive(overview);
    if (ProgressControl* p = progress.Get()) p->gameObject()->SetActive(!overview);
}

void ScreenInGame_MonsterBattleMode::OnShow() {
    ScreenBase::OnShow();
    // The camera is set outright here, with no tween, so the screen opens on the overview wherever
    // an earlier zoom left it.
    if (Camera* cam = Camera::main()) {
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->orthographicSize = kOverviewSize;
    }
    if (BannerCoin* b = GetBannerCoin()) b->ForceUpdate();
}

void ScreenInGame_MonsterBattleMode::OnReset() {
    ScreenInGame::OnReset();
    // An ad unlock lasts for one build: the way back to the overview passes here and clears it
    // before the second monster.
    isUnlockByAds = false;
    for (auto& r : steps)
        if (StepBase* s = r.Get()) s->EndStep();
}

void ScreenInGame_MonsterBattleMode::OnDestroy() {
    ScreenInGame::OnDestroy();
    // HasInstance is asked first, so teardown does not call Instance() when there is no
    // dispatcher.
    if (_unlockByAds && EventDispatcher::HasInstance())
        if (EventDispatcher* bus = EventDispatcher::Instance()) bus->RemoveListener(EventID::UnlockItemByAds, _unlockByAds);
    // MoveCamera's zoom is targeted at the camera and not at this screen, so it has to be ended by
    // hand.
    if (Camera* cam = Camera::main()) Tweens::KillTweensOf(cam);
}

// Slots count from 1, _built from 0. After slot 2 is built and left by the back button, _built is
// {false, true} and currentMonsterIndex is 1, so slot 1 can be opened and slot 2 cannot.
bool ScreenInGame_MonsterBattleMode::CanChooseSlot(int slot) const {
    if (slot != 1 && slot != 2) return false;
    return !_building && !_doneTaken && !_built[slot - 1] && currentMonsterIndex < 2;
}

void ScreenInGame_MonsterBattleMode::ShowSlotButton(int slot, bool shown) {
    AddSlotBtn* b = (slot == 1 ? btnAddSlot1 : btnAddSlot2).Get();
    if (b) b->gameObject()->SetActive(shown);
}

// Glides the camera to a place and size. The zoom runs on the camera and the move on its
// transform, so both are killed first, or an earlier glide would pull against the new one. Equal
// length and linear easing keep move and zoom in step.
void ScreenInGame_MonsterBattleMode::MoveCamera(Vec3 to, float size) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Tweens::KillTweensOf(cam);
    DOKill(cam->transform());
    DOMove(cam->transform(), to, kCameraMove).SetEase(Ease::Linear);
    Tweens::To([cam] { return cam->orthographicSize; }, [cam](float v) { cam->orthographicSize = v; }, size, kCameraMove)
        .SetEase(Ease::Linear)
        .SetTarget(cam);
}

void ScreenInGame_MonsterBattleMode::OnClickSlot(int slot) {
    if (!CanChooseSlot(slot)) {
        Log::Info(fmt::format("Slot {} cannot be opened now", slot));
        return;
    }
    // The state is taken before the rest, so a further tap on either pad fails CanChooseSlot until
    // the back button clears _building.
    _building = true;
    _built[slot - 1] = true;
    ++currentMonsterIndex;
    homeui::PlaySound(AudioType::CLICK);
    AddSlotBtn* pad = (slot == 1 ? btnAddSlot1 : btnAddSlot2).Get();
    const Vec3 at = pad ? pad->transform().position() : Vec3{};
    ShowSlotButton(slot, false);
    ShowOverview(false);
    // With the pad at (3, 1) the camera goes to x 3 and y 1 - kBelowSlot; z keeps the overview's
    // -10.
    MoveCamera({at.x, at.y - MonsterBattleGameManager::kBelowSlot, -10}, kSlotSize);
    if (MonsterBattleGameManager* gm = Find<MonsterBattleGameManager>()) gm->OnInit(slot);
    else Log::Error("No MonsterBattleGameManager: the slot has no monster");
    OnStartMixMonster();
    index = 0;
    StartStep();
}

void ScreenInGame_MonsterBattleMode::OnStartMixMonster() {
    Shown(btnHome, true);
    Shown(btnBack, false);
    RegisterSteps();
    // This runs for each monster, but the listener is registered once; the kept callback is also
    // what OnDestroy needs to remove it.
    if (!_unlockByAds) {
        Ref<ScreenInGame_MonsterBattleMode> self(this);
        _unlockByAds = MakeEventCallback([self](const std::any&) {
            if (self) self->isUnlockByAds = true;
        });
        if (EventDispatcher* bus = EventDispatcher::Instance()) bus->RegisterListener(EventID::UnlockItemByAds, _unlockByAds);
    }
}

void ScreenInGame_MonsterBattleMode::ShowButtonNext(bool isActive) {
    // With 8 steps the last one is index 7.
    const bool lastStep = index + 1 == static_cast<int>(steps.size());
    if (lastStep && currentMonsterIndex < 2) {
        // The first monster is finished from the overview, by the back button.
        SetOpenBtnBack();
        return;
    }
    ScreenInGame::ShowButtonNext(isActive);
}

void ScreenInGame_MonsterBattleMode::SetOpenBtnBack() {
    Shown(btnHome, false);
    Shown(btnBack, true);
}

// Shared by the way back and the end of the second monster. It leaves _built and
// currentMonsterIndex alone, so the progress over the two slots survives the reset.
void ScreenInGame_MonsterBattleMode::OnResetAll() {
    index = 0;
    MoveCamera({0, 0, -10}, kOverviewSize);
    OnReset();
}

void ScreenInGame_MonsterBattleMode::OnButtonDoneClick() {
    if (_doneTaken) {
        Log::Info("Done pressed again after both monsters: ignored");
        return;
    }
    // Done counts only on the second monster's last step: with 8 steps, index 7 and
    // currentMonsterIndex 2.
    if (!_building || currentMonsterIndex < 2 || index + 1 != static_cast<int>(steps.size())) return;
    // Set before DoneStep runs, so a second press is dropped above instead of finishing the pair
    // twice.
    _doneTaken = true;
    StepBase* s = CurrentStep();
    if (MonsterBattleGameManager* gm = Find<MonsterBattleGameManager>(); gm && s) gm->DoneStep(s->step);
    DoneStep();
}

void ScreenInGame_MonsterBattleMode::OnLastStepDone() {
    if (currentMonsterIndex < 2) return;  // the back button leads on
    OnResetAll();
    if (Object* d = tfBtnDone.Get()) {
        DOKill(d->transform());
        d->SetActive(false);
    }
    Ref<MonsterBattleGameManager> gm = Find<MonsterBattleGameManager>();
    // Linked to the manager, so leaving for home meanwhile still stores the pair.
    MonsterBattleGameManager* owner = gm.Get();
    // The callback holds the manager's Ref and nothing of this screen, and looks the manager up
    // again when it fires.
    Tween t = Tweens::DelayedCall(kDoneToIntro, [gm] {
        if (MonsterBattleGameManager* m = gm.Get()) m->OnMakeCompletedMonster();
    }, true);
    if (owner) t.SetLink(owner);
}

void ScreenInGame_MonsterBattleMode::OnButtonBackClick() {
    // Opening the second slot makes the index 2, so from then on only done ends the build.
    if (!_building || currentMonsterIndex >= 2) return;
    homeui::PlaySound(AudioType::CLICK);
    Shown(btnBack, false);
    if (MonsterBattleGameManager* gm = Find<MonsterBattleGameManager>())
        if (CharacterController* c = gm->currentCharacter.Get()) c->StopSoundCharacter();
    if (_isInStepDance)
        if (AudioManager* a = Find<AudioManager>()) a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    _building = false;
    OnResetAll();
    // The slot left to build is offered again from the overview.
    for (int slot = 1; slot <= 2; ++slot) ShowSlotButton(slot, !_built[slot - 1]);
    ShowOverview(true);
    Ref<ScreenInGame_MonsterBattleMode> self(this);
    // The home button stays hidden through the frame of this press; self is checked again because
    // the screen may be gone by the frame's end.
    ActorExtensions::ActionWaitForEndOfFrame(this, [self] {
        if (self) Shown(self->btnHome, true);
    });
}

void ScreenInGame_MonsterBattleMode::OnbuttonCombackSceneHome() {
    homeui::PlaySound(AudioType::CLICK);
    // Asked before anything is hidden, so the screen stays as it is when Home cannot be loaded.
    if (!SceneFlow::CanLoad("Home")) return;
    if (UIManager* ui = Find<UIManager>()) ui->HideScreen<ScreenInGame_MonsterBattleMode>();
    else OnHide();
    if (_isInStepDance)
        if (AudioManager* a = Find<AudioManager>()) a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    SceneFlow::LoadThroughLoadingScreen("Home");
}
