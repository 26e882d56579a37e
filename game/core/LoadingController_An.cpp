/*
 * Works as a chain of callbacks: the load starts and is held, the bar runs to 0.9, the app-open ad
 * gets its turn, and its answer starts the last stretch, whose end activates the scene. MoveBar is
 * the common step and carries the chain on through its completion callback; without a slider it
 * calls that at once, so the chain does not stall. LoadRoutine sets async before the first move,
 * because the final step uses it.
 */
#include "game/core/LoadingController_An.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/core/UIManager.h"
#include "game/data/DataManager.h"
#include "game/home/PopupCharacterInfo_An.h"

namespace {
bool StorePresent() { return Find<DataManager>() != nullptr; }
}  // namespace

std::string LoadingController_An::ProgressText(float value) {
    // Float arithmetic on purpose: 0.9f x 100 must read 90, not 89.
    const float pct = value * 100.0f;
    return "LOADING " + std::to_string(static_cast<int>(pct)) + "%";
}

void LoadingController_An::Start() { StartCoroutine(StartRoutine()); }

engine::Routine LoadingController_An::StartRoutine() {
    if (auto* c = loadCover.Get()) c->SetActive(true);
    homeui::PlayMusic(AudioType::BG_MUSIC, 1.0f, true);
    ShowProgress();
    LoadScene(nextScene, loadingDuration);
    co_await engine::Wait::Seconds(loadingDuration);
    co_await engine::Wait::Until([] { return StorePresent(); });
}

// LoadRoutine takes the string by value because the coroutine outlives this call, and a reference
// could dangle after its first wait.
void LoadingController_An::LoadScene(const std::string& id, float time) { StartCoroutine(LoadRoutine(id, time)); }

void LoadingController_An::ShowProgress() {
    if (auto* t = tmpProgress.Get())
        if (auto* s = imgLoading.Get()) t->SetText(ProgressText(s->value()));
}

void LoadingController_An::MoveBar(float to, float seconds, std::function<void()> onComplete) {
    engine::Slider* s = imgLoading.Get();
    if (!s) {
        if (onComplete) onComplete();
        return;
    }
    // The tween callbacks hold this Ref instead of the raw pointer, so a slider destroyed midway
    // reads as 0 and is no longer written to.
    engine::Ref<engine::Slider> ref = s;
    // Stops the previous move first, or two tweens could write different values to the same
    // slider.
    barTween_.Kill();
    barTween_ = engine::Tweens::To([ref] { return ref ? ref->value() : 0.0f; },
                                   [ref](float v) {
                                       if (ref) ref->SetValue(v);
                                   },
                                   to, seconds)
                    .SetEase(engine::Ease::Linear)
                    .SetLink(this)
                    .OnUpdate([this] { ShowProgress(); })
                    .OnComplete([this, onComplete] {
                        ShowProgress();
                        if (onComplete) onComplete();
                    });
}

engine::Routine LoadingController_An::LoadRoutine(std::string id, float time) {
    co_await engine::Wait::Seconds(0.1f);
    async = engine::SceneManager::LoadSceneAsync(id);
    // Without the hold, the new scene could take over before the bar and the ad have had their
    // turn.
    async->allowSceneActivation = false;
    if (async->dropped()) engine::Log::Warning(SceneFlow::MissingSceneText(id));
    MoveBar(0.9f, time, [this] {
        // The ad can answer after this screen is gone, so the callback keeps a Ref and does
        // nothing once it is cleared.
        engine::Ref<LoadingController_An> self = this;
        auto done = [self]() {
            if (LoadingController_An* me = self.Get()) me->OnAdFlowDone();
        };
        // With no ad manager the answer is given right here, and the bar goes straight on to its
        // last stretch.
        if (AppOpenAdManager* aoa = AppOpenAdManager::instance()) aoa->ShowAdIfAvailable(done);
        else done();
    });
}

void LoadingController_An::OnAdFlowDone() {
    // The ad flow may answer more than once (close after a failed show).
    if (adFlowDone_) return;
    adFlowDone_ = true;
    // The last tenth takes one second whatever loadingDuration is, and activation waits for its
    // end so that the bar is full before the scene changes.
    MoveBar(1.0f, 1.0f, [this] {
        if (async) async->allowSceneActivation = true;
        if (AdsManager* ads = AdsManager::instance()) ads->SetDone();
        if (AppOpenAdManager* aoa = AppOpenAdManager::instance()) aoa->isStart = false;
        AppOpenAdManager::ResumeFromAds = false;
    });
}

void LoadingController_An::OnClickBtnCollection() {
    if (UIManager* ui = UIManager::Current()) ui->ShowPopup<PopupCharacterInfo_An>();
}
