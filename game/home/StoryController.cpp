/*
 * Walks through the panels by index: Start shows panel 0 and puts the story's song on the shared
 * music source, each tap asks ShowPanel for current + 1, and the tap on the last panel loads Home.
 * With an empty panel list current stays -1, so the first tap already goes home.
 */
#include "game/home/StoryController.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/AudioManager.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"

void StoryController::Start() {
    ShowPanel(0);
    AudioManager* audio = Find<AudioManager>();
    if (!audio || !music) return;
    engine::AudioSource* s = audio->musicSource.Get();
    if (!s) return;
    s->SetClip(music);
    s->SetLoop(true);
    s->SetVolume(1.0f);
    // The music switch still holds: a silenced song keeps its place.
    s->SetMute(!audio->isMusicOn);
    s->Play();
}

void StoryController::ShowPanel(int index) {
    // An index out of range changes nothing, so current keeps naming the panel on view.
    if (index < 0 || index >= static_cast<int>(panels.size())) return;
    current = index;
    for (int i = 0; i < static_cast<int>(panels.size()); ++i)
        if (engine::Object* p = panels[static_cast<size_t>(i)].Get()) p->SetActive(i == index);
    if (engine::Object* p = panels[static_cast<size_t>(index)].Get()) {
        // The scale drops to 0.85 first so that the tween has a distance to grow over.
        p->transform().SetLocalScale({0.85f, 0.85f, 1});
        engine::DOScale(p->transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack).SetLink(p);
    }
}

void StoryController::OnTap() {
    homeui::PlaySound(AudioType::CLICK);
    if (current + 1 < static_cast<int>(panels.size())) ShowPanel(current + 1);
    else SceneFlow::LoadNow("Home");
}

void StoryController::OnSkip() {
    homeui::PlaySound(AudioType::CLICK);
    SceneFlow::LoadNow("Home");
}
