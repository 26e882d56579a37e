/*
 * Loads "Home" in the background, waits until it is held, and shows the buttons one second later;
 * the start button then releases the load through async. A dropped load ends the routine before it
 * touches the buttons.
 */
#include "game/core/LobbyScreen.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"

void LobbyScreen::Start() { StartCoroutine(LoadRoutine("Home", 1.0f)); }

engine::Routine LobbyScreen::LoadRoutine(std::string scene, float wait) {
    co_await engine::Wait::Seconds(0.1f);
    async = engine::SceneManager::LoadSceneAsync(scene);
    async->allowSceneActivation = false;
    // This copy shares ownership, so the raw pointer polled below stays valid even if async is
    // replaced.
    auto op = async;
    // A held load rests at 0.9 until activation is allowed; the dropped test ends the wait for a
    // load that will not get there.
    co_await engine::Wait::Until([load = op.get()] { return load->progress() == 0.9f || load->dropped(); });
    if (op->dropped()) {
        engine::Log::Warning(SceneFlow::MissingSceneText(scene));
        co_return;
    }
    co_await engine::Wait::Seconds(wait);
    if (auto* b = btnHome.Get()) b->SetActive(true);
    // The value is 0 until a start or hot trend press has stored 1, so a new player gets only the
    // home button.
    if (auto* b = btnHotTrend.Get()) b->SetActive(engine::PlayerPrefs::GetInt("FirstTime", 0) == 1);
}

void LobbyScreen::OnClickStartGame() {
    homeui::PlaySound(AudioType::Start);
    if (async) async->allowSceneActivation = true;
    engine::PlayerPrefs::SetInt("FirstTime", 1);
}

void LobbyScreen::OnClickVideoHotTrend() {
    SceneFlow::LoadNow("Story");
    engine::PlayerPrefs::SetInt("FirstTime", 1);
}
