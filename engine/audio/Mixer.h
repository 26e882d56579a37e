// The software mixer: every voice (one playing channel) is rendered
// sample-accurately into one interleaved float stereo stream at 48 kHz.
//
// Threading. Every call is safe from any thread: one mutex guards the voices,
// held only for short state changes and for one render block. The desktop
// audio callback calls Render from its own thread; headless runs call
// Advance/RenderFrames from the frame loop.
//
// Timing. A start (Play, UnPause, PlayOneShot) never lands mid-block: it takes
// effect at the first sample of the next rendered block, so every voice
// started during one game frame begins on the same sample. With the frame
// fence on (threaded use), starts wait until the frame loop calls Publish(),
// so a device callback that fires in the middle of a frame cannot split the
// starts of that frame across two blocks.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftLimiter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Handle of a mixer voice: slot index + generation, so a handle to a
// destroyed voice is recognised as stale and ignored.
struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = none
    explicit constexpr operator bool() const { return generation != 0; }
    constexpr bool operator==(const VoiceId&) const = default;
};

class Mixer {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr int kChannels = 2;
    // Frames the headless render buffer holds before it has to grow (85 ms).
    static constexpr int kScratchFrames = 4096;
    // Volume changes glide over this many frames instead of stepping (a step
    // in gain is an audible click).
    static constexpr int kGainRampFrames = 128;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The mixer the game's audio sources play through and the device plays.
    static std::shared_ptr<Mixer> Shared();

    // --- voices -----------------------------------------------------------
    VoiceId CreateVoice();
    // Frees the voice at once; its handle becomes stale.
    void DestroyVoice(VoiceId v);
    bool IsValid(VoiceId v) const;
    int VoiceCount() const;

    // Changing the clip stops the voice (as a new clip starts from its top).
    void SetClip(VoiceId v, ClipPtr clip);
    ClipPtr Clip(VoiceId v) const;
    void SetVolume(VoiceId v, float volume);  // clamped to [0, 1]
    float Volume(VoiceId v) const;
    void SetLoop(VoiceId v, bool loop);
    bool Loop(VoiceId v) const;
    // A muted voice keeps running silently, so it stays in step.
    void SetMute(VoiceId v, bool mute);
    bool Mute(VoiceId v) const;

    // Starts the clip from its beginning (restarts a playing voice).
    void Play(VoiceId v);
    // Stops the clip and its one-shots; the position goes back to 0.
    void Stop(VoiceId v);
    // Holds the position; UnPause resumes from there (only a paused voice).
    void Pause(VoiceId v);
    void UnPause(VoiceId v);
    // True from Play until Stop, the end of a non-looping clip, or Pause;
    // also while a one-shot of the voice still sounds.
    bool IsPlaying(VoiceId v) const;
    bool IsPaused(VoiceId v) const;
    // Playback position of the voice's clip, in seconds and in frames.
    // Setting wraps (looping) or clamps into the clip.
    double Time(VoiceId v) const;
    void SetTime(VoiceId v, double seconds);
    int64_t TimeSamples(VoiceId v) const;
    void SetTimeSamples(VoiceId v, int64_t frame);
    // Plays clip once on top of whatever the voice plays, scaled by
    // volumeScale and by the voice's own volume and mute.
    void PlayOneShot(VoiceId v, ClipPtr clip, float volumeScale = 1.0f);
    // Starts clip from its beginning exactly at mixer frame `atFrame` (on the
    // FramesRendered timeline). What the voice plays now goes on until that
    // sample, so back-to-back loops join without a gap. A frame already
    // rendered starts the clip at once, as far in as it would have been, so
    // the phase holds even after a late call. Stop, SetClip and Play cancel it.
    void PlayScheduled(VoiceId v, ClipPtr clip, int64_t atFrame);
    // The frame a scheduled start waits for, or -1.
    int64_t ScheduledStart(VoiceId v) const;

    // --- output -----------------------------------------------------------
    // Renders frames of interleaved stereo into out (2 * frames floats).
    void Render(float* out, int frames);
    // Headless: renders frames and keeps them only for the capture sink.
    void RenderFrames(int frames);
    // Headless: renders the frames that `seconds` of game clock amount to,
    // carrying the fraction so no sample is lost or doubled over a run.
    void Advance(double seconds);
    // Marks the end of a frame's commands (see the frame fence above).
    // Advance and RenderFrames publish before they render.
    void Publish();
    void SetFrameFence(bool on);

    // Back to a fresh mixer: every voice gone (handles to them go stale), no
    // capture, full master volume, no fence. The rendered count runs on.
    void Reset();

    void SetMasterVolume(float v);
    float MasterVolume() const;
    // Frames rendered since construction.
    int64_t FramesRendered() const;

    // Everything rendered from now on is also handed to sink (on the
    // rendering thread, outside the mixer's lock). Pass {} to stop.
    using CaptureSink = std::function<void(const float* stereo, int frames)>;
    void SetCaptureSink(CaptureSink sink);
    // A second listener beside the capture sink, told the timeline frame of
    // each block's first sample (a recorder cutting on the beat grid). Called
    // on the rendering thread outside the lock; it must not block.
    using Tap = std::function<void(const float* stereo, int frames, int64_t firstFrame)>;
    void SetTap(Tap tap);

private:
    struct Shot {
        ClipPtr clip;
        int64_t pos = 0;
        float scale = 1;
        bool pending = true;
        uint64_t epoch = 0;
    };
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        uint32_t generation = 1;
        bool alive = false;
        ClipPtr clip;
        float volume = 1;
        bool loop = false, mute = false;
        State state = State::Stopped;
        bool mainOn = false;   // the clip itself sounds (not only one-shots)
        bool pending = false;  // started, waiting for the next block
        uint64_t epoch = 0;    // frame the start was asked in
        int64_t pos = 0;
        ClipPtr nextClip;       // scheduled to replace clip at startAt
        int64_t startAt = -1;   // timeline frame of the scheduled start
        float gain = 0;  // gain applied at the end of the last block
        std::vector<Shot> shots;
    };

    Voice* Find(VoiceId v);
    const Voice* Find(VoiceId v) const;
    bool Ready(bool pending, uint64_t epoch) const { return pending && epoch < published_; }
    void RenderVoice(Voice& v, float* mix, int frames);
    void RenderMain(Voice& v, float* mix, int frames, float target);
    void RenderLocked(float* out, int frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<uint32_t> free_;
    uint64_t epoch_ = 0;      // frame counter of the controlling thread
    uint64_t published_ = 0;  // starts asked before this frame may begin
    bool fence_ = false;
    float master_ = 1;
    int64_t rendered_ = 0;
    double carry_ = 0;
    SoftLimiter limiter_;
    std::vector<float> scratch_;
    CaptureSink sink_;
    Tap tap_;
};

}  // namespace engine
