/*
 * Changes scenes only after checking that the target exists, so a missing scene leaves the current
 * one untouched. Both load calls pass through CanLoad, which writes the warning, and report the
 * outcome as a bool.
 */
#include "game/core/SceneFlow.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/Find.h"
#include "game/core/ScreenLoading.h"
#include "game/core/UIManager.h"

std::string SceneFlow::MissingSceneText(const std::string& scene) {
    return "Scene " + scene + " is not in this build yet";
}

bool SceneFlow::CanLoad(const std::string& scene) {
    if (engine::SceneManager::Exists(scene)) return true;
    engine::Log::Warning(MissingSceneText(scene));
    return false;
}

bool SceneFlow::LoadNow(const std::string& scene) {
    if (!CanLoad(scene)) return false;
    engine::SceneManager::LoadScene(scene);
    return true;
}

bool SceneFlow::LoadThroughLoadingScreen(const std::string& scene) {
    if (!CanLoad(scene)) return false;
    ScreenLoading* loading = nullptr;
    // The registered screen is preferred; the search through the scene covers a scene without a
    // UIManager or one whose manager has no such screen registered.
    if (UIManager* ui = Find<UIManager>()) loading = ui->GetScreen<ScreenLoading>();
    if (!loading) loading = engine::FindObjectOfType<ScreenLoading>(true);
    if (!loading) {
        engine::Log::Warning("No loading screen in " + engine::SceneManager::ActiveSceneName() + ": " + scene +
                             " loads at once");
        engine::SceneManager::LoadScene(scene);
        return true;
    }
    loading->LoadScene(scene);
    // True here means the load was handed over, not finished: the loading screen can still see it
    // dropped later.
    return true;
}
