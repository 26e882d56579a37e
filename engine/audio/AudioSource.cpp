/*
 * Ties a component's life to one mixer voice, created with it and destroyed with it. Starts asked
 * for through the play methods pass an enabled check and are then forwarded to the mixer, which
 * holds all playback state.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// mixer_ is declared before voice_, so it is already set when the voice is created from it.
AudioSource::AudioSource(std::shared_ptr<Mixer> mixer)
    : mixer_(mixer ? std::move(mixer) : Mixer::Shared()), voice_(mixer_->CreateVoice()) {}

AudioSource::~AudioSource() { mixer_->DestroyVoice(voice_); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning(fmt::format("Can not play a disabled audio source ({})",
                                 gameObject() ? gameObject()->name : std::string()));
        return;
    }
    mixer_->Play(voice_);
}

void AudioSource::PlayScheduled(ClipPtr clip, int64_t atFrame) {
    // A null clip is ignored without the warning below.
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning(fmt::format("Can not play a disabled audio source ({})",
                                 gameObject() ? gameObject()->name : std::string()));
        return;
    }
    mixer_->PlayScheduled(voice_, std::move(clip), atFrame);
}

void AudioSource::PlayOneShot(ClipPtr clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning(fmt::format("Can not play a disabled audio source ({})",
                                 gameObject() ? gameObject()->name : std::string()));
        return;
    }
    mixer_->PlayOneShot(voice_, std::move(clip), volumeScale);
}

void AudioSource::OnEnable() {
    // Goes straight to the mixer, without the enabled check in Play().
    if (playOnAwake && clip()) mixer_->Play(voice_);
}

// Also drops one-shots and a scheduled start; the clip stays set, so OnEnable can restart it.
void AudioSource::OnDisable() { mixer_->Stop(voice_); }

}  // namespace engine
