/*
 * Loads a scene in the background while a bar fills, and holds its activation until the bar has
 * had time to finish.
 */
#include "game/core/ScreenLoading.h"

#include "engine/core/Log.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/SceneFlow.h"

void ScreenLoading::LoadScene(const std::string& sceneName) {
    if (!SceneFlow::CanLoad(sceneName)) return;
    OnShow();
    StartCoroutine(LoadRoutine(sceneName, loadingDuration));
}

// Both arguments are taken by value because the routine outlives the call that started it.
engine::Routine ScreenLoading::LoadRoutine(std::string scene, float time) {
    co_await engine::Wait::Seconds(0.1f);
    async = engine::SceneManager::LoadSceneAsync(scene);
    async->allowSceneActivation = false;
    // The local copy keeps the operation alive for the raw pointer in the wait below, even if the
    // async member is reassigned.
    auto op = async;
    if (auto* s = imgLoading.Get()) engine::DOValue(s, 0.9f, time).SetLink(this);
    co_await engine::Wait::Until([load = op.get()] { return load->progress() == 0.9f || load->dropped(); });
    if (op->dropped()) {
        engine::Log::Warning("Loading of " + scene + " was dropped");
        OnHide();
        co_return;
    }
    if (auto* s = imgLoading.Get()) engine::DOValue(s, 1.0f, time).SetLink(this);
    co_await engine::Wait::Seconds(time);
    op->allowSceneActivation = true;
    OnHide();
}
