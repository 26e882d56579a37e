// The few calls the screens and panels make into the managers that may not
// exist in every scene (tests, the gallery, a scene started on
// its own): each one skips quietly, or runs its continuation at once, when
// its manager is missing, so a panel never waits for an ad that cannot come.
#pragma once

#include <functional>
#include <string>

#include "game/core/AudioType.h"

namespace homeui {

// An effect through the audio manager, when there is one.
void PlaySound(AudioType type);
// One of the effect's variants, picked at random.
void PlaySoundRandom(AudioType type);
// The music channel, when there is an audio manager.
void PlayMusic(AudioType type, float volume, bool loop);
// Interstitial at `placement`; `done` runs exactly once (at once without ads).
void ShowInterstitial(const std::string& placement, std::function<void()> done = [] {});
// Rewarded video at `placement`; `reward` runs only when it is earned.
void ShowRewardVideo(const std::string& placement, std::function<void()> reward);
// "select_mode" style in-game analytics, when the manager exists.
void LogEventInGame(const std::string& eventName, const std::string& modeName, const std::string& value);
// The remote switch for the panels' native ad slots (off without config).
bool NativeAdOn();
// Logs which popup a button needs while the scene does not carry it.
void PopupMissing(const std::string& popup);

}  // namespace homeui
