/*
 * Runs the end of a build as a chain of timed steps. StartShow clears the stage and schedules the
 * reveal by the intro's length; the stars then count up, and the badge, the dance and the buttons
 * follow. The delays go through Later, so OnHide can cancel whatever is still pending. rarity_,
 * read at the reveal, sets the number of stars, the wait for the badge and which badge appears.
 * The button handlers hide this screen first, then either load another scene or restart the build
 * in place.
 */
#include "game/rewards/ScreenComplete.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "game/core/PyloButton.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/builder/GameManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Find.h"
#include "game/core/FrameWorkUtility.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/core/UIManager.h"
#include "game/data/UserData.h"
#include "game/rewards/BannerCoin.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RateUs.h"

using namespace engine;

namespace {
void SetShown(const Ref<Pylo::Runtime::PyloButton>& b, bool on) {
    if (Pylo::Runtime::PyloButton* x = b.Get()) x->gameObject()->SetActive(on);
}
void SetShown(const Ref<Object>& o, bool on) {
    if (Object* x = o.Get()) x->SetActive(on);
}
}  // namespace

void ScreenComplete::HideMonsters() {
    if (GameManager* gm = GameManager::Current()) gm->SetActiveCharacter(false);
}

// Switches all backgrounds off before choosing one, so an id outside the list leaves none showing
// and logs an error.
void ScreenComplete::SetBG(int id) {
    for (auto& b : objBgs)
        if (b) b->SetActive(false);
    if (id >= 0 && id < static_cast<int>(objBgs.size()) && objBgs[id]) objBgs[id]->SetActive(true);
    else Log::Error("No result background " + std::to_string(id));
}

void ScreenComplete::StartShow() {
    // Without a clip the length is 0, and both reveals below are scheduled with no delay.
    const float L = introClip ? introClip->length : 0;
    DataUser* user = FindUser();
    if (BannerCoin* b = _banerCoin.Get()) {
        // From what the banner held when this game began to the balance now.
        const int after = user ? static_cast<int>(user->GetCoin()) : 0;
        // The count starts from the banner's old amount, so b->coin may be overwritten only after
        // this call.
        b->UpdateCoinH(static_cast<int>(b->coin), after);
        b->coin = static_cast<float>(after);
    }
    SetShown(goHome, false);
    if (dolarFx) dolarFx->gameObject()->SetActive(true);
    if (panelResult) panelResult->gameObject()->SetActive(false);
    if (AudioManager* a = Find<AudioManager>()) a->StopMusic();
    if (characterUI) characterUI->gameObject()->SetActive(false);
    SetShown(btnMixBeat, false);
    for (auto& s : objStarRarity) SetShown(s, false);
    for (auto& r : objRarity) SetShown(r, false);
    // AnimStarShow increments before it reads, so -1 makes star 0 the first.
    _indexStarShow = -1;
    SetShown(btnMixMonsterRandom, false);
    SetShown(btnMixMonster, false);
    // The saturating add holds the counter at its limit instead of letting it wrap.
    UserData::SetSlCharDaMix(engine::SaturatingAdd(UserData::SlCharDaMix(), 1));

    RevealPanelOverIntro(L);
    // Halfway through the intro, at 5 s of a 10 s clip, when the panel has been up since 3 s.
    Later(0.5f * L, [this] {
        GameManager* gm = GameManager::Current();
        if (gm) gm->SetActiveCharacter(true);
        // Without a game manager the rarity is 0, which gives no stars and no badge.
        rarity_ = gm ? gm->CharacterData_.GetRarity() : 0;
        if (ResultFigure* f = characterUI.Get()) {
            f->gameObject()->SetActive(true);
            f->SetData(gm ? &gm->CharacterData_ : nullptr);
        }
        SetShown(barFx, true);
        if (dolarFx) dolarFx->Play();
        AnimStarShow();
        // Waits for all the stars plus half a second: rarity 3 at 0.7 s a star gives 2.6 s.
        Later(timeToActionAnimStar * rarity_ + 0.5f, [this] { ShowBadgeAndDance(); });
    });
}

// Shows one star and calls itself again when that star has landed. The chain ends after rarity_
// stars, at the end of the list, or at an empty reference.
void ScreenComplete::AnimStarShow() {
    const int i = ++_indexStarShow;
    if (i >= rarity_ || i >= static_cast<int>(objStarRarity.size())) return;
    Object* star = objStarRarity[i].Get();
    if (!star) return;
    // The outer object is only switched on; the motion goes to its child, or to the star itself
    // when it has none.
    Transform* child = star->transform().childCount() > 0 ? star->transform().GetChild(0) : &star->transform();
    DOKill(*child);
    child->SetLocalScale({2, 2, 2});
    child->SetLocalEulerAngles({0, 0, 0});
    star->SetActive(true);
    // The last star has its own sound: with rarity 3, indices 0 and 1 play StarNormal and index 2
    // plays StarFinish.
    homeui::PlaySound(i + 1 == rarity_ ? AudioType::StarFinish : AudioType::StarNormal);
    Ref<ScreenComplete> self(this);
    // Three full turns, timed to end together with the shrink from double size.
    DOLocalRotate(*child, {0, 0, 1080}, timeToActionAnimStar, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // This tween runs on the star and not on the screen, so the callback checks that the screen
    // still exists before going on.
    DOScale(*child, 1.0f, timeToActionAnimStar).SetEase(Ease::Linear).OnComplete([self] {
        if (self) self->AnimStarShow();
    });
}

void ScreenComplete::ShowBadgeAndDance() {
    // Badges are stored from rarity 1, so rarity 3 shows objRarity[2]; a value outside the list
    // shows none.
    if (rarity_ > 0 && rarity_ <= static_cast<int>(objRarity.size())) SetShown(objRarity[rarity_ - 1], true);
    Later(1, [this] {
        if (GameManager* gm = GameManager::Current()) gm->PlayDanceEndGame(characterUI.Get());
        Later(2, [this] { ShowButtons(); });
    });
}

// The last step of the chain, about three seconds after the badge. It offers the rating popup if
// it has not been shown yet, then takes one of two paths: the guided one after the first monster,
// or the usual one with the home button.
void ScreenComplete::ShowButtons() {
    SetShown(btnMixBeat, true);
    SetShown(btnMixMonsterRandom, true);
    SetShown(btnMixMonster, true);
    if (PlayerPrefs::GetInt("Rate", 0) == 0) {
        // The one offer of an install is used up only by a popup that showed.
        UIManager* ui = Find<UIManager>();
        if (ui && ui->ShowPopup<RateUs>()) {
            PlayerPrefs::SetInt("Rate", 1);
            PlayerPrefs::Save();
        } else {
            homeui::PopupMissing("RateUs");
        }
    }
    if (UserData::IsFirstMakeOneMonster()) {
        // Cleared at once, so the guided path runs a single time. On it the home button stays
        // hidden and a pointer and a pulse lead to beat mixing.
        UserData::SetIsFirstMakeOneMonster(false);
        if (_animEYES) _animEYES->SetEnabled(false);
        if (goHome) goHome->interactable = false;
        SetShown(pointer, true);
        StartPulse();
        return;
    }
    if (_animEYES) _animEYES->SetEnabled(true);
    SetShown(pointer, false);
    if (goHome) goHome->interactable = true;
    Later(1, [this] { SetShown(goHome, true); });
}

void ScreenComplete::StartPulse() {
    // Ending the earlier loop first keeps two pulses from running at once and starts the new one
    // from normal size.
    StopPulse();
    if (Pylo::Runtime::PyloButton* b = btnMixBeat.Get())
        _pulse = DOScale(b->transform(), 1.12f, 0.45f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
}

void ScreenComplete::StopPulse() {
    _pulse.Kill();
    // A killed tween leaves the button at whatever size it had reached, so the scale is put back
    // by hand.
    if (Pylo::Runtime::PyloButton* b = btnMixBeat.Get()) b->transform().SetLocalScale({1, 1, 1});
}

// Pays by rarity: 1 gives 30, 4 gives 60 and 6 gives 100. Anything outside 1 to 6 pays nothing,
// which also keeps the table index in range.
void ScreenComplete::SetCoinFromRarity(int valueRarity) {
    static const int kCoins[] = {30, 40, 50, 60, 80, 100};
    if (valueRarity < 1 || valueRarity > 6) return;
    if (DataUser* u = FindUser()) u->UpdateCoin(static_cast<float>(kCoins[valueRarity - 1]));
}

void ScreenComplete::OnInit() {
    ScreenBase::OnInit();
    Ref<ScreenComplete> self(this);
    auto wire = [self](const Ref<Pylo::Runtime::PyloButton>& b, void (ScreenComplete::*fn)()) {
        if (Pylo::Runtime::PyloButton* x = b.Get()) x->onClick.AddListener([self, fn] {
            if (ScreenComplete* s = self.Get()) (s->*fn)();
        });
    };
    // The two build buttons swap roles with the mode: the one for the current mode plays again,
    // the other changes scene. The roles are fixed here, when the listeners are added.
    const bool random = UserData::IsMixRandomMode;
    wire(goHome, &ScreenComplete::OnButtonHomeClick);
    wire(btnMixBeat, &ScreenComplete::OnButtonMixBeat);
    wire(btnMixMonster, random ? &ScreenComplete::OnChangeModeMixMonster : &ScreenComplete::OnButtonClickPlayOnceMore);
    wire(btnMixMonsterRandom, random ? &ScreenComplete::OnButtonClickPlayOnceMore : &ScreenComplete::OnChangeModeMixMonster);
    StopPulse();
    InitIntro();
    SetShown(barFx, false);
    if (dolarFx) {
        dolarFx->gameObject()->SetActive(true);
        dolarFx->Stop();
    }
    if (BannerCoin* b = _banerCoin.Get()) b->ForceUpdate();  // the balance this game starts from
}

void ScreenComplete::OnShow() {
    ScreenBase::OnShow();
    SetShown(btnMixBeat, false);
    SetShown(goHome, false);
    if (goHome) goHome->interactable = true;
    if (btnMixBeat) btnMixBeat->interactable = true;
}

void ScreenComplete::OnHide() {
    SetShown(barFx, false);
    if (dolarFx) dolarFx->Stop();
    engine::VideoPlayer* v = videoPlayerIntro.Get();
    if (!v) return;
    Tweens::KillTweensOf(this);  // a reveal still pending never lands on a hidden screen
    StopPulse();
    // This fade runs on the image and not on the screen, so the kill above does not concern it.
    RestoreIntroImage();
    ScreenBase::OnHide();
    PrepareNextIntro(*v);
}

void ScreenComplete::OnReset() {
    if (BannerCoin* b = _banerCoin.Get()) b->ForceUpdate();
    ResultScreenBase::OnReset();
}

void ScreenComplete::OnDestroy() {
    ResultScreenBase::OnDestroy();
    // The pulse runs on the button's transform, so it is ended through its own handle.
    _pulse.Kill();
}

void ScreenComplete::LoadScene(const char* name) { SceneFlow::LoadThroughLoadingScreen(name); }

void ScreenComplete::OnButtonHomeClick() {
    homeui::PlaySound(AudioType::CLICK);
    // Checked before anything changes, so a refused load leaves the screen as it was.
    if (!SceneFlow::CanLoad("Home")) return;
    homeui::ShowInterstitial("back_home_show_dance");
    OnHide();
    if (AudioManager* a = Find<AudioManager>()) a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    if (GameManager* gm = GameManager::Current()) gm->SetActiveCharacter(false);
    LoadScene("Home");
}

void ScreenComplete::OnButtonMixBeat() {
    homeui::PlaySound(AudioType::CLICK);
    if (!SceneFlow::CanLoad("Mixbeat")) return;  // the button stays, nothing is hidden
    homeui::ShowInterstitial("mixbeat_show_dance");
    if (AudioManager* a = Find<AudioManager>()) a->StopMusic();
    homeui::PlaySound(AudioType::Start);
    OnHide();
    if (dolarFx) dolarFx->gameObject()->SetActive(false);
    SetShown(btnMixBeat, false);
    if (GameManager* gm = GameManager::Current()) gm->SetActiveCharacter(false);
    LoadScene("Mixbeat");
}

// Needs no scene check, because the game manager restarts the build in the current scene.
void ScreenComplete::OnButtonClickPlayOnceMore() {
    homeui::PlaySound(AudioType::CLICK);
    homeui::ShowInterstitial("oncemore_show_dance");
    OnHide();
    if (dolarFx) dolarFx->gameObject()->SetActive(false);
    SetShown(btnMixBeat, false);
    if (GameManager* gm = GameManager::Current()) gm->PlayAgain();
    if (AudioManager* a = Find<AudioManager>()) {
        DataUser* u = FindUser();
        // The player's music switch is applied before the track starts; without a user record
        // music counts as on.
        a->SetMusic(u ? u->HasMusic() : true);
        a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    }
}

void ScreenComplete::OnChangeModeMixMonster() {
    homeui::PlaySound(AudioType::CLICK);
    // The mode has not flipped yet, so this tests the opposite mode's scene. From random mode it
    // checks "MixMonsterNormal", then flips the flag, loads that same scene and logs
    // "diy_monster".
    if (!SceneFlow::CanLoad(UserData::IsMixRandomMode ? "MixMonsterNormal" : "MixMonsterRandom")) return;
    homeui::ShowInterstitial("back_home_show_dance");
    OnHide();
    if (AudioManager* a = Find<AudioManager>()) a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    if (GameManager* gm = GameManager::Current()) gm->SetActiveCharacter(false);
    UserData::IsMixRandomMode = !UserData::IsMixRandomMode;
    LoadScene(UserData::IsMixRandomMode ? "MixMonsterRandom" : "MixMonsterNormal");
    if (AnalyticsManager* an = AnalyticsManager::instance())
        an->LogEventInGame("select_mode", "mode", UserData::IsMixRandomMode ? "mix_random" : "diy_monster");
}

void ScreenComplete::OnBtnBattleDanceClick() {
    // Logged ahead of the scene check, so the event counts presses and not completed loads.
    if (AnalyticsManager* an = AnalyticsManager::instance()) an->LogEventInGame("select_mode", "mode", "mix_beat");
    homeui::PlaySound(AudioType::CLICK);
    if (!SceneFlow::CanLoad("MixMonsterNormal")) return;
    OnHide();
    if (dolarFx) dolarFx->gameObject()->SetActive(false);
    SetShown(btnMixBeat, false);
    if (AudioManager* a = Find<AudioManager>()) a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    if (GameManager* gm = GameManager::Current()) gm->SetActiveCharacter(false);
    LoadScene("MixMonsterNormal");
}
