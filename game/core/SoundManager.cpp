/*
 * Plays background music on one channel with volume fades, and effects on a ring of channels.
 * PlayMusic and StopMusic share one tween handle, and each kills the other's fade before starting
 * its own; the kill callbacks settle the volume and, for a stop, halt the channel. Effects without
 * a given channel take one from GetAudioSoundFree. The sound, music and vibration switches are
 * read at each call.
 */
#include "game/core/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/data/GlobalData.h"
#include "platform/Platform.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
}

void SoundManager::PlayMusic() {
    if (!GlobalData::IsMusicOn() || bgMusic.empty()) return;
    engine::AudioSource* music = audioSourceMusic.Get();
    if (!music) {
        engine::Log::Error("SoundManager: no music channel");
        return;
    }
    // Must come before Play(): killing a fade-out runs its callback, which silences and stops the
    // channel, and run later that would cut off the music just started.
    _tweenBGM.Kill();
    music->SetClip(bgMusic.front());
    music->Play();
    engine::Ref<engine::AudioSource> channel(music);
    engine::Ref<SoundManager> self(this);
    // The fade starts from the channel's current volume, so music already at volumeMusic restarts
    // without a dip.
    _tweenBGM = engine::Tweens::To([channel] { return channel ? channel->volume() : 0.0f; },
                                   [channel](float v) {
                                       if (channel) channel->SetVolume(v);
                                   },
                                   volumeMusic, kFadeSeconds)
                    .SetTarget(music)
                    .OnKill([channel, self] {
                        // volumeMusic is read through the weak handle when the fade ends, so a
                        // change made during the fade still counts.
                        if (channel && self) channel->SetVolume(self->volumeMusic);
                    });
}

void SoundManager::StopMusic() {
    engine::AudioSource* music = audioSourceMusic.Get();
    if (!music) return;
    _tweenBGM.Kill();
    engine::Ref<engine::AudioSource> channel(music);
    _tweenBGM = engine::Tweens::To([channel] { return channel ? channel->volume() : 0.0f; },
                                   [channel](float v) {
                                       if (channel) channel->SetVolume(v);
                                   },
                                   0.0f, kFadeSeconds)
                    .SetTarget(music)
                    .OnKill([channel] {
                        // Stopping here, not when the fade is requested, keeps the music audible
                        // on its way down.
                        if (!channel) return;
                        channel->SetVolume(0.0f);
                        channel->Stop();
                    });
}

engine::AudioSource* SoundManager::GetAudioSoundFree() {
    const int count = static_cast<int>(audioSourceSounds.size());
    if (count == 0) {
        engine::Log::Error("SoundManager: no sound channels");
        return nullptr;
    }
    // The list is public and may have shrunk since the last call, so the saved index is checked
    // first.
    if (_currentSound < 0 || _currentSound >= count) _currentSound = 0;
    auto busy = [&](int i) {
        engine::AudioSource* s = audioSourceSounds[static_cast<size_t>(i)].Get();
        return !s || s->isPlaying();  // a destroyed channel is passed over like a busy one
    };
    // With 8 channels, the index at 2 and channels 2 to 7 busy, it steps through 3, 4, 5, 6 and 7,
    // then gives up and answers 7 although it is busy.
    while (busy(_currentSound) && tryGetSound < 5) {
        ++tryGetSound;
        _currentSound = (_currentSound + 1) % count;
    }
    // The counter is a member, so without this reset the next search would get fewer steps.
    tryGetSound = 0;
    engine::AudioSource* chosen = audioSourceSounds[static_cast<size_t>(_currentSound)].Get();
    if (!chosen) return nullptr;
    // An earlier user of the channel may have changed its volume or loop flag.
    chosen->SetVolume(1.0f);
    chosen->SetLoop(false);
    return chosen;
}

void SoundManager::PlayOneShot(engine::AudioSource* audio, engine::ClipPtr clip) {
    if (!GlobalData::IsSoundOn() || !clip || !audio) return;
    audio->PlayOneShot(std::move(clip));
}

// The channel is picked before the sound switch is read; a null channel is ignored by the other
// overload.
void SoundManager::PlayOneShot(engine::ClipPtr clip) { PlayOneShot(GetAudioSoundFree(), std::move(clip)); }

void SoundManager::PlayHapticSuccess() {
    if (!GlobalData::IsVibrateOn()) return;
    if (platform::Platform* p = platform::Platform::Get()) p->vibration().Pattern(platform::VibrationPreset::Success);
}

void SoundManager::PlaySFXButtonUI() { PlayOneShot(sfxButtonUI); }

void SoundManager::OnDestroy() {
    // The fade's callbacks hold only weak handles; drop it with its owner.
    _tweenBGM.Kill();
}
