/*
 * Holds the voices in reusable slots and sums them into stereo blocks. Control calls only change a
 * voice's fields under the mutex; the sound follows when a block is rendered. RenderLocked runs
 * RenderVoice for each live voice, which mixes one-shots and then the clip through RenderMain,
 * before master volume and limiter are applied. Starts are stamped with the current epoch and
 * sound once a later epoch is published, while scheduled starts depend only on the count of
 * rendered frames.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include "engine/audio/Vectorise.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {
// Empties the shared mixer in place, so holders of its pointer keep a usable object.
const ProcessState::Registrar kResetMixer{ProcessState::Stage::Run, [] { Mixer::Shared()->Reset(); }};
}  // namespace

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

std::shared_ptr<Mixer> Mixer::Shared() {
    static std::shared_ptr<Mixer> shared = std::make_shared<Mixer>();
    return shared;
}

// --- voices ---------------------------------------------------------------

Mixer::Voice* Mixer::Find(VoiceId v) {
    // Call with mutex_ held. The pointer is good only under that lock, as CreateVoice may grow
    // voices_ and move the slots.
    if (!v || v.index >= voices_.size()) return nullptr;
    Voice& s = voices_[v.index];
    return (s.alive && s.generation == v.generation) ? &s : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId v) const {
    return const_cast<Mixer*>(this)->Find(v);
}

VoiceId Mixer::CreateVoice() {
    std::lock_guard lock(mutex_);
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(voices_.size());
        voices_.emplace_back();
    }
    Voice& s = voices_[index];
    uint32_t gen = s.generation;
    // Clears what the previous owner left but keeps the generation, which was already advanced
    // when the slot was freed.
    s = Voice{};
    s.generation = gen;
    s.alive = true;
    return VoiceId{index, gen};
}

void Mixer::Reset() {
    std::lock_guard lock(mutex_);
    free_.clear();
    for (uint32_t i = 0; i < voices_.size(); ++i) {
        Voice& s = voices_[i];
        // Free slots were advanced when they were freed, so only live ones need a new generation
        // to make their handles stale.
        uint32_t next = s.alive ? s.generation + 1 : s.generation;
        if (next == 0) next = 1;  // generation 0 means "no voice"
        s = Voice{};
        s.generation = next;
        // Every slot is listed once in the emptied free list, so VoiceCount() becomes 0.
        free_.push_back(i);
    }
    fence_ = false;
    master_ = 1;
    carry_ = 0;
    limiter_ = SoftLimiter{};
    sink_ = {};
}

void Mixer::DestroyVoice(VoiceId v) {
    std::lock_guard lock(mutex_);
    Voice* s = Find(v);
    if (!s) return;
    uint32_t next = s->generation + 1;
    if (next == 0) next = 1;  // generation 0 means "no voice"
    *s = Voice{};
    s->generation = next;
    free_.push_back(v.index);
}

bool Mixer::IsValid(VoiceId v) const {
    std::lock_guard lock(mutex_);
    return Find(v) != nullptr;
}

int Mixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size() - free_.size());
}

void Mixer::SetClip(VoiceId v, ClipPtr clip) {
    std::lock_guard lock(mutex_);
    if (Voice* s = Find(v)) {
        // Setting the same clip again lets it play on and only cancels a scheduled start.
        if (s->clip != clip) {
            // With one-shots left the state is kept, so they sound to their end.
            s->state = s->shots.empty() ? State::Stopped : s->state;
            s->mainOn = false;
            s->pending = false;
            s->pos = 0;
        }
        s->nextClip.reset();
        s->startAt = -1;
        s->clip = std::move(clip);
    }
}

ClipPtr Mixer::Clip(VoiceId v) const {
    std::lock_guard lock(mutex_);
    const Voice* s = Find(v);
    return s ? s->clip : nullptr;
}

void Mixer::SetVolume(VoiceId v, float volume) {
    std::lock_guard lock(mutex_);
    // std::clamp would let NaN through, and it would then spread into the whole mix.
    if (Voice* s = Find(v)) s->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float Mixer::Volume(VoiceId v) const {
    std::lock_guard lock(mutex_);
    const Voice* s = Find(v);
    return s ? s->volume : 0.0f;
}

void Mixer::SetLoop(VoiceId v, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* s = Find(v)) s->loop = loop;
}

bool Mixer::Loop(VoiceId v) const {
    std::lock_guard lock(mutex_);
    const Voice* s = Find(v);
    return s && s->loop;
}

void Mixer::SetMute(VoiceId v, bool mute) {
    std::lock_guard lock(mutex_);
    if (Voice* s = Find(v)) s->mute = mute;
}

bool Mixer::Mute(VoiceId v) const {
    std::lock_guard lock(mutex_);
    const Voice* s = Find(v);
    return s && s->mute;
}

void Mixer::Play(VoiceId v) {
    std::lock_guard lock(mutex_);
    Voice* s = Find(v);
    if (!s || !s->clip) return;
    s->state = State::Playing;
    s->mainOn = true;
    // Until the start is ready the voice's clip is silent, so a restart cuts the old playback at
    // the next block.
    s->pending = true;
    s->epoch = epoch_;
    s->pos = 0;
    s->nextClip.reset();
    s->startAt = -1;
}

void Mixer::Stop(VoiceId v) {
    std::lock_guard lock(mutex_);
    if (Voice* s = Find(v)) {
        s->state = State::Stopped;
        s->mainOn = false;
        s->pending = false;
        s->pos = 0;
        s->shots.clear();
        s->nextClip.reset();
        s->startAt = -1;
    }
}

void Mixer::Pause(VoiceId v) {
    std::lock_guard lock(mutex_);
    Voice* s = Find(v);
    if (!s) return;
    // A stopped voice stays stopped, so a later UnPause cannot start it.
    if (s->state == State::Playing) s->state = State::Paused;
}

void Mixer::UnPause(VoiceId v) {
    std::lock_guard lock(mutex_);
    Voice* s = Find(v);
    if (!s || s->state != State::Paused) return;
    s->state = State::Playing;
    // Resume on a block boundary, together with anything else resumed this frame.
    s->pending = s->mainOn;
    s->epoch = epoch_;
    // One-shots keep their positions but wait for the same publish as the clip, so both resume on
    // one sample.
    for (Shot& shot : s->shots) {
        shot.pending = true;
        shot.epoch = epoch_;
    }
}

bool Mixer::IsPlaying(VoiceId v) const {
    std::lock_guard lock(mutex_);
    const Voice* s = Find(v);
    return s && s->state == State::Playing;
}

bool Mixer::IsPaused(VoiceId v) const {
    std::lock_guard lock(mutex_);
    const Voice* s = Find(v);
    return s && s->state == State::Paused;
}

double Mixer::Time(VoiceId v) const {
    // Takes no lock here: TimeSamples locks, and the mutex is not recursive.
    return static_cast<double>(TimeSamples(v)) / kSampleRate;
}

void Mixer::SetTime(VoiceId v, double seconds) {
    if (!std::isfinite(seconds)) seconds = 0;
    SetTimeSamples(v, static_cast<int64_t>(std::llround(seconds * kSampleRate)));
}

int64_t Mixer::TimeSamples(VoiceId v) const {
    std::lock_guard lock(mutex_);
    const Voice* s = Find(v);
    return s ? s->pos : 0;
}

void Mixer::SetTimeSamples(VoiceId v, int64_t frame) {
    std::lock_guard lock(mutex_);
    Voice* s = Find(v);
    if (!s || !s->clip) return;
    int64_t len = s->clip->frames();
    if (len <= 0) {
        s->pos = 0;
    } else if (s->loop) {
        // The second modulo handles negative frames: with len 100, -30 becomes 70 and 250 becomes
        // 50.
        s->pos = ((frame % len) + len) % len;
    } else {
        // A position at the very end means "finished" and stops on the next block.
        s->pos = std::clamp<int64_t>(frame, 0, len);
    }
}

void Mixer::PlayOneShot(VoiceId v, ClipPtr clip, float volumeScale) {
    std::lock_guard lock(mutex_);
    Voice* s = Find(v);
    // An empty clip has nothing to play, so the voice's state is left alone.
    if (!s || !clip || clip->frames() == 0) return;
    Shot shot;
    shot.clip = std::move(clip);
    // Has no upper bound, so a one-shot may be louder than its voice.
    shot.scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    shot.epoch = epoch_;
    s->shots.push_back(std::move(shot));
    // The voice counts as playing while its one-shots sound, without
    // starting its own clip.
    if (s->state == State::Stopped) s->state = State::Playing;
}

void Mixer::PlayScheduled(VoiceId v, ClipPtr clip, int64_t atFrame) {
    std::lock_guard lock(mutex_);
    Voice* s = Find(v);
    if (!s || !clip) return;
    s->nextClip = std::move(clip);
    // Negative values mean "nothing scheduled", so an early frame is held at 0.
    s->startAt = std::max<int64_t>(atFrame, 0);
    // RenderVoice skips voices that are not Playing, so the schedule would never be looked at
    // otherwise.
    s->state = State::Playing;
}

int64_t Mixer::ScheduledStart(VoiceId v) const {
    std::lock_guard lock(mutex_);
    const Voice* s = Find(v);
    return s ? s->startAt : -1;
}

// --- rendering ------------------------------------------------------------

namespace {

// Adds n frames of src at a steady gain. No branch and no carried state in
// the loops, so the compiler turns them into vector code.
// src is 16-bit; g already carries the 16-bit unit.
AUDIO_VECTORISE void AddScaled(const int16_t* __restrict src, float* __restrict mix, int n, int channels, float g) {
    if (channels == 2) {
        for (int j = 0; j < 2 * n; ++j) mix[j] += src[j] * g;
    } else {
        for (int i = 0; i < n; ++i) {
            float x = src[i] * g;
            mix[2 * i] += x;
            mix[2 * i + 1] += x;
        }
    }
}

// Adds n frames of clip (from frame pos) into mix, with the gain moving from
// g by dg per frame until `rampLeft` frames have passed, then holding target.
void Accumulate(const AudioClip& clip, int64_t pos, float* mix, int n, float& g, float target,
                float dg, int& rampLeft) {
    const int channels = clip.channels();
    const int16_t* src = clip.pcm() + pos * channels;
    constexpr float u = AudioClip::kUnit;
    int i = 0;
    for (; i < n && rampLeft > 0; ++i) {
        g += dg;
        // Landing exactly on the target removes rounding drift from the repeated additions. g and
        // rampLeft are references, so a glide carries on across a loop's wrap.
        if (--rampLeft == 0) g = target;
        if (channels == 2) {
            mix[2 * i] += src[2 * i] * u * g;
            mix[2 * i + 1] += src[2 * i + 1] * u * g;
        } else {
            float x = src[i] * u * g;
            mix[2 * i] += x;
            mix[2 * i + 1] += x;
        }
    }
    if (i < n) AddScaled(src + i * channels, mix + 2 * i, n - i, channels, g * u);
}

}  // namespace

// Mixes one voice's share of the block, with mutex_ held. Order matters: one-shots, then a pending
// start, then the scheduled switch, and last the check whether anything is left to play.
void Mixer::RenderVoice(Voice& v, float* mix, int frames) {
    if (v.state != State::Playing) return;
    float target = v.mute ? 0.0f : v.volume;

    // One-shots share the voice's gain but keep their own clocks.
    for (Shot& shot : v.shots) {
        if (shot.pending) {
            if (!Ready(shot.pending, shot.epoch)) continue;
            shot.pending = false;
        }
        int n = static_cast<int>(std::min<int64_t>(frames, shot.clip->frames() - shot.pos));
        if (n <= 0) continue;
        // A muted one-shot adds nothing, but its position still moves on below.
        if (target > 0) {
            float g = target * shot.scale;
            int noRamp = 0;
            Accumulate(*shot.clip, shot.pos, mix, n, g, g, 0, noRamp);
        }
        shot.pos += n;
    }
    std::erase_if(v.shots, [](const Shot& s) { return !s.pending && s.pos >= s.clip->frames(); });

    if (v.mainOn && v.pending && Ready(v.pending, v.epoch)) {
        v.pending = false;
        v.gain = target;  // a fresh start needs no glide: the clip has its own attack
    }
    // A scheduled start inside this block splits it: the old clip up to the
    // start sample, the new one from there.
    const int64_t blockStart = rendered_;
    int split = frames;
    // For a block of 800 frames from 4800, a start at 5000 gives split 200. A start at 5600
    // belongs to the next block and leaves split at 800.
    if (v.startAt >= 0 && v.startAt < blockStart + frames)
        split = static_cast<int>(std::max<int64_t>(0, v.startAt - blockStart));
    if (split > 0 && v.mainOn && !v.pending) RenderMain(v, mix, split, target);
    if (split < frames) {
        // Nonzero when the start frame has already passed, as after a late call or a pause: a
        // start at 4000 seen in a block from 4800 enters the clip 800 frames in.
        const int64_t late = std::max<int64_t>(0, blockStart - v.startAt);
        v.clip = std::move(v.nextClip);
        v.nextClip.reset();
        v.startAt = -1;
        // A scheduled start has its own exact frame, so it does not wait for a publish.
        v.pending = false;
        v.mainOn = v.clip != nullptr;
        v.gain = target;
        const int64_t len = v.clip ? v.clip->frames() : 0;
        v.pos = late;
        // A looping clip of 600 frames entered 800 late begins at 200; one that does not loop is
        // already over.
        if (v.pos >= len) {
            if (v.loop && len > 0) v.pos %= len;
            else { v.mainOn = false; v.pos = 0; }
        }
        if (v.mainOn) RenderMain(v, mix + 2 * split, frames - split, target);
    }
    // A voice with only a scheduled start must stay Playing, or that start would be missed.
    if (!v.mainOn && v.shots.empty() && v.startAt < 0) v.state = State::Stopped;
}

// Plays the clip from v.pos for up to the given frames, wrapping or ending as needed. Needs a
// non-null v.clip, which the callers ensure through mainOn.
void Mixer::RenderMain(Voice& v, float* mix, int frames, float target) {
    const AudioClip& clip = *v.clip;
    int64_t len = clip.frames();
    // A block shorter than the ramp squeezes the glide: 64 frames use 64 steps, so it can finish
    // within this call.
    int ramp = v.gain == target ? 0 : std::min(frames, kGainRampFrames);
    float dg = ramp > 0 ? (target - v.gain) / static_cast<float>(ramp) : 0.0f;
    float g = v.gain;
    int i = 0;
    while (i < frames) {
        if (v.pos >= len) {
            // The len test also keeps an empty looping clip from a modulo by zero.
            if (!v.loop || len == 0) break;
            v.pos %= len;  // exact wrap: the next sample is frame 0
        }
        // Cuts the work at the clip's end: a 100-frame loop fills 250 frames as 100, 100 and 50.
        int n = static_cast<int>(std::min<int64_t>(frames - i, len - v.pos));
        if (g == 0 && target == 0)
            ramp = 0;  // silent: only the position moves on
        else
            Accumulate(clip, v.pos, mix + 2 * i, n, g, target, dg, ramp);
        i += n;
        v.pos += n;
    }
    v.gain = target;
    // A looping voice may rest at pos == len here; the next call wraps it.
    if (v.pos >= len && (!v.loop || len == 0)) {
        v.mainOn = false;
        v.pos = 0;
    }
}

// Call with mutex_ held and room for 2 * frames floats. The limiter runs last, on the summed and
// scaled signal.
void Mixer::RenderLocked(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    for (Voice& v : voices_)
        if (v.alive) RenderVoice(v, out, frames);
    if (const float master = master_; master != 1.0f)
        for (int i = 0; i < 2 * frames; ++i) out[i] *= master;
    limiter_.Process(out, frames);
    // Must follow the voices, which read rendered_ as the first frame of this block.
    rendered_ += frames;
}

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    CaptureSink sink;
    Tap tap;
    int64_t first;
    {
        std::lock_guard lock(mutex_);
        // Without the fence each block publishes for itself; with it, waiting starts stay silent
        // until Publish() is called.
        if (!fence_) published_ = ++epoch_;
        first = rendered_;
        RenderLocked(out, frames);
        // Copied so they can run after the lock is released; a listener calling back into the
        // mixer would otherwise deadlock.
        sink = sink_;
        tap = tap_;
    }
    if (sink) sink(out, frames);
    if (tap) tap(out, frames, first);
}

void Mixer::RenderFrames(int frames) {
    if (frames <= 0) return;
    // The scratch buffer belongs to the rendering caller; headless runs have one.
    std::vector<float> buf;
    {
        std::lock_guard lock(mutex_);
        // Taking the buffer out lets rendering write to it and the listeners read it without
        // holding the lock.
        buf.swap(scratch_);
    }
    // Steps wander by a frame of carry (800, then now and then 801): room
    // for a long step up front, so a steady run never grows the buffer.
    const size_t need = 2 * static_cast<size_t>(frames);
    if (buf.capacity() < need) buf.reserve(std::max(need, 2 * static_cast<size_t>(kScratchFrames)));
    buf.resize(need);
    // Publishes even with the fence on. It locks by itself, so it has to stay outside the locked
    // blocks.
    Publish();
    CaptureSink sink;
    Tap tap;
    int64_t first;
    {
        std::lock_guard lock(mutex_);
        first = rendered_;
        RenderLocked(buf.data(), frames);
        sink = sink_;
        tap = tap_;
    }
    if (sink) sink(buf.data(), frames);
    if (tap) tap(buf.data(), frames, first);
    std::lock_guard lock(mutex_);
    scratch_.swap(buf);
}

void Mixer::Advance(double seconds) {
    // Written this way round so that NaN is rejected too.
    if (!(seconds > 0)) return;
    double want = carry_ + seconds * kSampleRate;
    // A hair of slack so 1/60 s steps come out as exactly 800 frames.
    auto n = static_cast<int64_t>(std::floor(want + 1e-6));
    // Steps of 0.01667 s want 800.16 frames: six calls render 800 each, and the seventh reaches
    // 801.12 and renders 801.
    carry_ = want - static_cast<double>(n);
    // The slack can round up a hair too far, leaving a tiny negative remainder.
    if (carry_ < 0) carry_ = 0;
    while (n > 0) {
        // Bounds the buffer for long steps: 2 s is 96000 frames, rendered as 65536 and 30464.
        int chunk = static_cast<int>(std::min<int64_t>(n, 1 << 16));
        RenderFrames(chunk);
        n -= chunk;
    }
}

void Mixer::Publish() {
    std::lock_guard lock(mutex_);
    // A start stamped 7 becomes ready when this moves both counters to 8; one asked for afterwards
    // is stamped 8 and waits for the next publish.
    published_ = ++epoch_;
}

void Mixer::SetFrameFence(bool on) {
    std::lock_guard lock(mutex_);
    fence_ = on;
}

void Mixer::SetMasterVolume(float v) {
    std::lock_guard lock(mutex_);
    // Applies to the whole next block at once, without the glide that voice volumes get.
    master_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

int64_t Mixer::FramesRendered() const {
    std::lock_guard lock(mutex_);
    return rendered_;
}

void Mixer::SetCaptureSink(CaptureSink sink) {
    std::lock_guard lock(mutex_);
    // A block already being handed out uses its own copy, so the old sink may still be called once
    // after this returns.
    sink_ = std::move(sink);
}

void Mixer::SetTap(Tap tap) {
    std::lock_guard lock(mutex_);
    tap_ = std::move(tap);
}

}  // namespace engine
