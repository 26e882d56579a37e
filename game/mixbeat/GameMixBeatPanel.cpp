/*
 * Connects the mode's buttons to the theme on stage and runs the recording of a mix. Start wires
 * the buttons, and the handlers reach the slots through GameMixBeatManager. A recording passes
 * from OnRecord to StartRecording, which hands a beat-aligned stretch to the recorder; Update then
 * polls it each frame, fills the ring and announces the result.
 */
#include "game/mixbeat/GameMixBeatPanel.h"

#include <filesystem>

#include "engine/audio/Mixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/AudioType.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/mixbeat/GameMixBeatManager.h"
#include "game/mixbeat/ThemeManager.h"
#include "game/services/ServiceBinding.h"

void GameMixBeatPanel::Start() {
    HideAll();
    Show();
    // The listeners hold a Ref and test it on each click, so a click that outlives the panel does
    // nothing.
    engine::Ref<GameMixBeatPanel> self = this;
    if (Pylo::Runtime::PyloButton* b = btnHome.Get())
        b->onClick.AddListener([self] {
            if (GameMixBeatPanel* me = self.Get()) me->OnHome();
        });
    if (Pylo::Runtime::PyloButton* b = btnRecord.Get()) {
        b->onClick.AddListener([self] {
            if (GameMixBeatPanel* me = self.Get()) me->OnRecord();
        });
        // A recording keeps what the stage is heard playing: nothing while the music is off.
        if (!MusicSwitchOn()) b->gameObject()->SetActive(false);
    }
    if (engine::Image* ring = imgRecordProgress.Get()) ring->gameObject()->SetActive(false);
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

// CanLoad is asked before anything is torn down: when Home cannot be loaded, the stage, the ad and
// the panel stay as they are. The music that Show stopped is started again before the scene
// changes.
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

void GameMixBeatPanel::OnRecord() {
    homeui::PlaySound(AudioType::CLICK);
    const std::filesystem::path dir = std::filesystem::path(engine::Application::dataPath()) / "mixes";
    StartRecording(kRecordCycles, (dir / MixRecorder::FileNameNow()).string());
}

bool GameMixBeatPanel::StartRecording(int cycles, const std::string& path) {
    ThemeManager* theme = GameMixBeatManager::CurrentTheme.Get();
    if (!theme || !theme->IsPlaying() || cycles <= 0) {
        engine::Log::Warning("Nothing to record: no monster sings on the stage");
        return false;
    }
    if (!MusicSwitchOn()) {
        engine::Log::Warning("Nothing to record: the music is switched off");
        return false;
    }
    // Recording from a cycle start that is still to come lets the file begin on the beat.
    const int64_t start = theme->NextCycleStart();
    // The length is the distance between two grid starts, so the end falls on the grid's own
    // rounded frame. From cycle 5 with 4 cycles it is CycleStart(9) - CycleStart(5).
    const int64_t frames = theme->clock().CycleStart(theme->clock().CycleAt(start) + cycles) - start;
    // The recorder refuses while it is busy; returning here leaves the ring of the running
    // recording untouched.
    if (!_recorder.Start(engine::Mixer::Shared(), start, frames, path)) return false;
    if (engine::Image* ring = imgRecordProgress.Get()) {
        ring->SetFillAmount(0);
        ring->gameObject()->SetActive(true);
    }
    return true;
}

void GameMixBeatPanel::Update() {
    if (!_recorder.recording()) return;
    if (engine::Image* ring = imgRecordProgress.Get()) ring->SetFillAmount(_recorder.progress());
    // Poll returns true just once per recording and leaves the Recording state, so the message
    // below is shown once and the next frame stops at the first test.
    if (!_recorder.Poll()) return;
    if (engine::Image* ring = imgRecordProgress.Get()) ring->gameObject()->SetActive(false);
    // The file as the player finds it: under the data folder when it is there.
    std::string shown = _recorder.path();
    const std::string& data = engine::Application::dataPath();
    // With the data folder /d, the path /d/mixes/a.wav is shown as mixes/a.wav; a path outside it
    // is shown whole.
    if (!data.empty() && shown.rfind(data, 0) == 0) shown = std::filesystem::path(shown).lexically_relative(data).string();
    const std::string text =
        _recorder.state() == MixRecorder::State::Done ? "Mix saved: " + shown : "The mix could not be saved";
    if (platform::Platform* p = services::Phone()) p->toasts().Show(text);
    else engine::Log::Info("Toast: " + text);
}

void GameMixBeatPanel::OnDestroy() {
    // Cancelling takes the tap off the mixer and drops the samples, so leaving in mid-recording
    // writes no file.
    _recorder.Cancel();
    PyloPanel::OnDestroy();
}
