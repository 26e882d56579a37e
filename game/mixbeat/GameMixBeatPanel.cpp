#include "game/mixbeat/GameMixBeatPanel.h"

#include "engine/core/Scene.h"
#include "game/ads/AdsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/AudioType.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/mixbeat/GameMixBeatManager.h"
#include "game/mixbeat/ThemeManager.h"

void GameMixBeatPanel::Start() {
    HideAll();
    Show();
    engine::Ref<GameMixBeatPanel> self = this;
    if (Pylo::Runtime::PyloButton* b = btnHome.Get())
        b->onClick.AddListener([self] {
            if (GameMixBeatPanel* me = self.Get()) me->OnHome();
        });
    if (Pylo::Runtime::PyloButton* b = btnReplay.Get())
        b->onClick.AddListener([self] {
            if (GameMixBeatPanel* me = self.Get()) me->OnReplay();
        });
}

void GameMixBeatPanel::Show() {
    PyloPanel::Show();
    if (AudioManager* a = engine::FindObjectOfType<AudioManager>()) a->StopMusic();
}

void GameMixBeatPanel::SetFillLoop(float value) {
    if (engine::Image* i = imgFillReplay.Get()) i->SetFillAmount(value);
}

float GameMixBeatPanel::fillLoop() const {
    const engine::Image* i = imgFillReplay.Get();
    return i ? i->fillAmount() : 0;
}

void GameMixBeatPanel::OnHome() {
    homeui::PlaySound(AudioType::CLICK);
    if (!SceneFlow::CanLoad("Home")) return;
    homeui::ShowInterstitial("back_home_mix_beat", [] {});
    if (GameMixBeatManager* m = GameMixBeatManager::Current()) m->ClearTheme();
    if (AdsManager* ads = AdsManager::instance()) ads->HideMrecCollap(true, true);
    Hide();
    homeui::PlayMusic(AudioType::BG_MUSIC, 1, true);
    SceneFlow::LoadNow("Home");
}

void GameMixBeatPanel::OnReplay() {
    homeui::PlaySound(AudioType::CLICK);
    homeui::ShowInterstitial("replay_mix_beat", [] {});
    if (ThemeManager* t = GameMixBeatManager::CurrentTheme.Get()) t->ClearSoundSlot();
}
