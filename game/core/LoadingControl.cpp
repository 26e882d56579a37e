/*
 * Runs the title screen as several coroutines side by side: one loads "Home" and holds it, one
 * fills the bar while isFirstOpen is set, and four swap the monster's parts on their own timers.
 * They share a few fields: Preload stores the held load in async, and the start button later
 * releases it. The other buttons load their scene directly or open the collection popup.
 */
#include "game/core/LoadingControl.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/AudioManager.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/core/UIManager.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/GameRandom.h"
#include "game/home/PopupCharacterInfo_An.h"

namespace {
// An unset or cleared reference is skipped, so a scene may leave out any of these objects.
void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (auto* p = o.Get()) p->SetActive(on);
}
}  // namespace

void LoadingControl::Start() { StartCoroutine(StartRoutine()); }

engine::Routine LoadingControl::StartRoutine() {
    Show(goBtnHotTrend, false);
    Show(goBtnParty, false);
    engine::Log::Info(std::string("isFirstOpen ") + (isFirstOpen ? "True" : "False"));
    RandomCharacter();
    if (isFirstOpen) {
        Loading(loadingDuration);
    } else {
        Show(goLoading, false);
        if (auto* r = rectBtnStart.Get()) r->gameObject()->SetActive(true);
        Show(loadCover, false);
    }
    StartCoroutine(Preload("Home"));
    co_await engine::Wait::Seconds(loadingDuration);
    // FindUser gives null without a DataManager, so the collection button is decided only once one
    // exists.
    co_await engine::Wait::Until([] { return Find<DataManager>() != nullptr; });
    Show(loadCover, false);
    bool any = false;
    // The button needs at least one saved character; a missing record counts as none and hides it.
    if (DataUser* u = FindUser()) any = !u->GetCharacterSaveData().empty();
    Show(goBtnCollection, any);
    co_await engine::Wait::NextFrame();
}

engine::Routine LoadingControl::Preload(std::string scene) {
    co_await engine::Wait::Seconds(0.1f);
    async = engine::SceneManager::LoadSceneAsync(scene);
    // Keeps the loaded scene from replacing this one until OnClickStartGame sets the flag to true.
    async->allowSceneActivation = false;
}

void LoadingControl::Loading(float time) { StartCoroutine(LoadingRoutine(time)); }

engine::Routine LoadingControl::LoadingRoutine(float time) {
    if (auto* r = rectBtnStart.Get()) r->gameObject()->SetActive(false);
    // The fill and the wait below take the same time, so the start button replaces the bar as it
    // becomes full, after 3 seconds by default.
    if (auto* img = imgLoading.Get()) engine::DOFillAmount(img, 1.0f, time).SetLink(this);
    co_await engine::Wait::Seconds(time);
    Show(goLoading, false);
    if (auto* r = rectBtnStart.Get()) r->gameObject()->SetActive(true);
    isFirstOpen = false;
}

void LoadingControl::RandomCharacter() {
    StartCoroutine(Cycle(imgHead, &spritesHead, kHeadWait));
    StartCoroutine(Cycle(imgAcc, &spritesAcc, kAccWait));
    StartCoroutine(Cycle(imgMouth, &spritesMouth, kMouthWait));
    StartCoroutine(Cycle(imgEyes, &spritesEye, kEyesWait));
}

// The sprite list is a pointer to a vector of this component, read again each round: it must
// outlive the routine, and sprites added later join the draw.
engine::Routine LoadingControl::Cycle(engine::Ref<engine::Image> img, const std::vector<std::string>* sprites,
                                      float wait) {
    for (;;) {
        // The wait comes before the checks so that a missing image or an empty list still gives up
        // control each round; with the wait after them, the continue would spin forever.
        co_await engine::Wait::Seconds(wait);
        engine::Image* i = img.Get();
        if (!i || sprites->empty()) continue;
        i->SetSprite((*sprites)[static_cast<size_t>(GameRandom::Index(static_cast<int>(sprites->size())))]);
        i->SetNativeSize();
    }
}

void LoadingControl::OnClickStartGame() {
    homeui::PlaySound(AudioType::Start);
    if (async) async->allowSceneActivation = true;
    else engine::Log::Warning("Start pressed before the home scene began loading");
    // LobbyScreen shows its hot trend button only when this value is 1.
    engine::PlayerPrefs::SetInt("FirstTime", 1);
}

void LoadingControl::OnClickVideoHotTrend() {
    if (AudioManager* a = AudioManager::Current()) a->StopMusic();
    SceneFlow::LoadNow("Story");
    engine::PlayerPrefs::SetInt("FirstTime", 1);
}

void LoadingControl::OnClickMap() {
    SceneFlow::LoadNow("Party");
    engine::PlayerPrefs::SetInt("FirstTime", 1);
}

void LoadingControl::OnClickBtnCollection() {
    if (UIManager* ui = UIManager::Current()) ui->ShowPopup<PopupCharacterInfo_An>();
}
