/*
 * Runs the home screen: Start decides what is visible, attaches the button handlers and picks
 * either the first-open tutorial or the usual idle animation. Mode buttons then lead to a scene,
 * mostly by checking that it can load, setting the shared mode flag where the mode needs one, and
 * loading it. The daily reward has its own loop: the panel opens by itself or from its button, and
 * a claim refreshes the button and its notice. What must outlast the scene is kept in UserData and
 * PlayerPrefs.
 */
#include "game/home/HomeController_An.h"

#include "game/core/PyloButton.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/ads/AdsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/core/UIManager.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/UserData.h"
#include "game/home/ButtonInHome.h"
#include "game/home/PopupCharacterInfo_An.h"
#include "game/rewards/BannerCoin.h"
#include "game/rewards/DailyRewardPanel.h"
#include "game/rewards/PopupSetting.h"
#include "game/rewards/UnlockModePanel.h"

namespace {
void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (auto* p = o.Get()) p->SetActive(on);
}
template <class T>
void ShowObjectOf(const engine::Ref<T>& c, bool on) {
    if (auto* p = c.Get()) p->gameObject()->SetActive(on);
}
}  // namespace

// Either the unlock flag or more than two saved monsters opens the mode: two are not enough, three
// are. Without user data only the flag counts.
bool HomeController_An::CanOpenMixBeat() {
    if (UserData::IsMixBeatUnlock()) return true;
    DataUser* u = FindUser();
    return u && u->GetCharacterSaveData().size() > 2;
}

void HomeController_An::Start() {
    if (AdsManager* ads = AdsManager::instance()) ads->ShowBanner(AdsManager::BannerBottomCenter);
    if (auto* b = bannerCoin.Get()) b->ForceUpdate();
    engine::Application::SetSleepTimeout(-1);

    // By itself at most once per run of the app.
    if (DailyRewardPanel::IsClaimPossible() && UserData::CurrrentDayReward() <= 7 && UserData::CanShowDailyReward() &&
        !UserData::IsShowingDailyReward) {
        OpenDailyReward();
        // The flag belongs to UserData, not to this object, so it still holds when Home is loaded
        // again. The player can still open the panel with its button.
        UserData::IsShowingDailyReward = true;
    } else {
        ShowObjectOf(rewardPanel, false);
    }
    Show(goBtnCollection, false);
    RefreshDailyReward();

    // Handlers keep a Ref and resolve it on every call instead of capturing this, so a click that
    // finds no controller does nothing.
    engine::Ref<HomeController_An> self = this;
    // Adds only the call. Methods bound this way play their own sound, so a sound here would be
    // heard twice.
    auto bind = [self](engine::Ref<Pylo::Runtime::PyloButton>& b, void (HomeController_An::*fn)()) {
        if (Pylo::Runtime::PyloButton* btn = b.Get())
            btn->onClick.AddListener([self, fn] {
                if (HomeController_An* me = self.Get()) (me->*fn)();
            });
    };
    if (Pylo::Runtime::PyloButton* b = btnDailyReward.Get())
        b->onClick.AddListener([self] {
            // The sound belongs to the click and not to OpenDailyReward, which Start also calls
            // without any tap.
            homeui::PlaySound(AudioType::CLICK);
            if (HomeController_An* me = self.Get()) me->OpenDailyReward();
        });
    // A claim changes what RefreshDailyReward reads, so the button and the notice are worked out
    // again right after it.
    if (DailyRewardPanel* p = rewardPanel.Get())
        p->OnClaim = [self] {
            if (HomeController_An* me = self.Get()) me->RefreshDailyReward();
        };
    if (Pylo::Runtime::PyloButton* b = btnSetting.Get())
        b->onClick.AddListener([] {
            homeui::PlaySound(AudioType::CLICK);
            if (UIManager* ui = UIManager::Current()) ui->ShowPopup<PopupSetting>();
        });
    bind(btnMixMonsterNormal, &HomeController_An::OnMixMonsterNormal);
    bind(btnMixMonsterRandom, &HomeController_An::OnMixMonsterRandom);
    bind(btnMixBeat, &HomeController_An::ClickMixBeat);
    bind(btnMonsterBattle, &HomeController_An::OnMonsterBattle);
    bind(btnMap, &HomeController_An::OnClickMap);
    bind(btnHotTrend, &HomeController_An::OnClickVideoHotTrend);

    // The flag is cleared and saved at once, so the tutorial and the locked buttons appear for one
    // visit only, even if the app is closed during it.
    if (UserData::IsFisrtOpenGame()) {
        UserData::SetIsFisrtOpenGame(false);
        engine::PlayerPrefs::Save();
        for (auto& b : buttonInHomes)
            if (ButtonInHome* bh = b.Get()) bh->Lock();
        Show(objTutorial, true);
        // Draws the eye to the first mode to try by swinging its button between its normal scale
        // and 1.1. The other branch gives the idle picture a smaller, quicker swing.
        if (Pylo::Runtime::PyloButton* b = btnMixMonsterNormal.Get())
            pulse_ = engine::DOScale(b->transform(), 1.1f, 1.0f)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetEase(engine::Ease::InOutSine)
                         .SetLink(b);
    } else {
        if (engine::Object* o = diymixAnim.Get())
            idle_ = engine::DOScale(o->transform(), 1.05f, 0.8f)
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetEase(engine::Ease::InOutSine)
                        .SetLink(o);
        Show(objTutorial, false);
    }
    ShowObjectOf(rectBtnStart, true);
}

// Start sets at most one of these handles, depending on the branch it took, so Kill also runs on a
// handle that never got a tween.
void HomeController_An::OnDestroy() {
    pulse_.Kill();
    idle_.Kill();
}

void HomeController_An::OpenDailyReward() {
    DailyRewardPanel* p = rewardPanel.Get();
    if (!p) return;
    // The panel may still be hidden by Start, so its object is switched on before Show fills it.
    p->gameObject()->SetActive(true);
    p->Show();
}

void HomeController_An::RefreshDailyReward() {
    // Day 7 still shows the button and day 8 hides it, the same limit as the <= 7 test in Start.
    // The notice depends only on whether a claim is possible now.
    ShowObjectOf(btnDailyReward, UserData::CanShowDailyReward() && UserData::CurrrentDayReward() < 8);
    Show(objNoti, DailyRewardPanel::IsClaimPossible());
}

void HomeController_An::OnMixMonsterNormal() {
    // Event and sound come before the scene check, so the choice is logged and heard even when
    // nothing loads.
    homeui::LogEventInGame("select_mode", "mode", "diy_monster");
    homeui::PlaySound(AudioType::Start);
    // The mode flag changes only with the scene: a missing scene leaves the
    // player on Home in the mode they were in.
    if (!SceneFlow::CanLoad("MixMonsterNormal")) return;
    // Set before the load, so the new scene can already read the right mode when it starts.
    UserData::IsMixRandomMode = false;
    SceneFlow::LoadNow("MixMonsterNormal");
    engine::PlayerPrefs::SetInt("FirstTime", 1);
}

void HomeController_An::OnMixMonsterRandom() {
    homeui::LogEventInGame("select_mode", "mode", "mix_random");
    homeui::PlaySound(AudioType::Start);
    if (!SceneFlow::CanLoad("MixMonsterRandom")) return;
    UserData::IsMixRandomMode = true;
    SceneFlow::LoadNow("MixMonsterRandom");
    engine::PlayerPrefs::SetInt("FirstTime", 1);
}

void HomeController_An::OnMonsterBattle() {
    homeui::PlaySound(AudioType::Start);
    if (!SceneFlow::CanLoad("MonsterBattle")) return;
    UserData::IsMixRandomMode = false;  // its steps are the step-by-step build's
    SceneFlow::LoadNow("MonsterBattle");
    engine::PlayerPrefs::SetInt("FirstTime", 1);
}

void HomeController_An::ClickMixBeat() {
    homeui::LogEventInGame("select_mode", "mode", "mix_beat");
    homeui::PlaySound(AudioType::Start);
    if (CanOpenMixBeat()) {
        // The stage takes a moment to set up its seven spots and cards:
        // the loading screen covers it instead of a frozen home screen.
        SceneFlow::LoadThroughLoadingScreen("Mixbeat");
        return;
    }
    // Still locked: the player stays on Home and gets the unlock panel. As in OpenDailyReward, the
    // object is activated before Show.
    if (UnlockModePanel* p = unlockModePanel.Get()) {
        p->gameObject()->SetActive(true);
        p->Show(false);
    }
}

void HomeController_An::OnClickBtnCollection() {
    if (UIManager* ui = UIManager::Current()) ui->ShowPopup<PopupCharacterInfo_An>();
}

void HomeController_An::OnClickMap() {
    homeui::PlaySound(AudioType::CLICK);
    // No flag or music has to change before this load, so the result of LoadNow is enough and no
    // separate CanLoad check is needed.
    if (!SceneFlow::LoadNow("Party")) return;
    engine::PlayerPrefs::SetInt("FirstTime", 1);
}

void HomeController_An::OnClickVideoHotTrend() {
    homeui::PlaySound(AudioType::CLICK);
    if (!SceneFlow::CanLoad("Story")) return;
    // Stopped only once the scene is known to be loadable; otherwise the player would stay on a
    // silent Home.
    if (AudioManager* a = Find<AudioManager>()) a->StopMusic();
    SceneFlow::LoadNow("Story");
    engine::PlayerPrefs::SetInt("FirstTime", 1);
}
