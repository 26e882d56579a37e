// A playing channel on a scene object: one mixer voice with its clip, volume,
// loop and mute settings. Destroying the component frees the voice; turning
// the object off stops the sound (and Play on a disabled source is refused),
// so nothing keeps sounding from objects that are gone or hidden.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioSource : public Component {
public:
    // Plays through the shared mixer unless given another one.
    explicit AudioSource(std::shared_ptr<Mixer> mixer = Mixer::Shared());
    ~AudioSource() override;

    // Starts the clip at enable time (also on re-activation), like a source
    // set up to play on its own.
    bool playOnAwake = false;

    ClipPtr clip() const { return mixer_->Clip(voice_); }
    // Changing the clip stops what was playing.
    void SetClip(ClipPtr clip) { mixer_->SetClip(voice_, std::move(clip)); }
    float volume() const { return mixer_->Volume(voice_); }
    void SetVolume(float v) { mixer_->SetVolume(voice_, v); }
    bool loop() const { return mixer_->Loop(voice_); }
    void SetLoop(bool on) { mixer_->SetLoop(voice_, on); }
    // Muting silences; the clip keeps running and stays in step.
    bool mute() const { return mixer_->Mute(voice_); }
    void SetMute(bool on) { mixer_->SetMute(voice_, on); }

    // From the beginning of the clip; the start lands on the first sample of
    // the next mixed block, together with every other start of this frame.
    void Play();
    // Starts clip at mixer timeline frame atFrame, sample-exact; the clip
    // playing now sounds until then (see Mixer::PlayScheduled).
    void PlayScheduled(ClipPtr clip, int64_t atFrame);
    int64_t scheduledStart() const { return mixer_->ScheduledStart(voice_); }
    void Stop() { mixer_->Stop(voice_); }
    void Pause() { mixer_->Pause(voice_); }
    void UnPause() { mixer_->UnPause(voice_); }
    bool isPlaying() const { return mixer_->IsPlaying(voice_); }
    // Position in the clip, in seconds and in samples.
    float time() const { return static_cast<float>(mixer_->Time(voice_)); }
    void SetTime(float seconds) { mixer_->SetTime(voice_, seconds); }
    int64_t timeSamples() const { return mixer_->TimeSamples(voice_); }
    void SetTimeSamples(int64_t frame) { mixer_->SetTimeSamples(voice_, frame); }
    // Plays clip once over whatever this source plays (overlapping), at
    // volumeScale times the source's volume; Stop ends it too.
    void PlayOneShot(ClipPtr clip, float volumeScale = 1.0f);

    VoiceId voice() const { return voice_; }
    Mixer& mixer() const { return *mixer_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mixer> mixer_;
    VoiceId voice_;
};

}  // namespace engine
