// Small synthesiser toolkit for the generated sounds: deterministic noise,
// band-limited oscillators, a state-variable filter, sample-accurate
// envelopes, and the instrument voices (drums, subtractive and FM tones,
// formant "voices", effects). Every voice renders a mono buffer that starts
// at its note-on; the caller places it on the timeline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace content::synth {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

// MIDI note number to Hz (A4 = 69 = 440 Hz).
double Hz(double midi);
inline int64_t Frames(double seconds) { return static_cast<int64_t>(seconds * kRate + 0.5); }

// White noise in [-1, 1), from the shared engine: the same seed gives the same
// sounds on every machine.
inline float Noise(engine::Random& rng) { return rng.RangeF(-1.0f, 1.0f); }

// Zero-delay-feedback state-variable filter; stays stable under fast cutoff
// sweeps, which the drums and filter envelopes rely on.
class Svf {
public:
    void Set(double cutoffHz, double q);
    // Returns low-, band- and high-pass outputs of one sample.
    void Tick(float x, float& lp, float& bp, float& hp);
    float Lp(float x) { float l, b, h; Tick(x, l, b, h); return l; }
    float Bp(float x) { float l, b, h; Tick(x, l, b, h); return b; }
    float Hp(float x) { float l, b, h; Tick(x, l, b, h); return h; }

private:
    float g_ = 0.1f, k_ = 1.0f, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// Band-limited oscillator (polyBLEP edges).
class Osc {
public:
    explicit Osc(Wave w, double phase = 0) : wave_(w), phase_(phase) {}
    float Tick(double hz);

private:
    Wave wave_;
    double phase_;
    float tri_ = 0;
};

// Linear attack, exponential-shaped decay to sustain, held for `gate`, then
// released; the result is gate + release long and ends exactly at zero.
Mono Adsr(double gate, double attack, double decay, float sustain, double release);

// --- instrument voices --------------------------------------------------

struct Tone {
    Wave wave = Wave::Saw;
    double midi = 57;
    double glideFrom = 0;      // start pitch (midi), 0 = none
    double glideTime = 0.05;   // seconds
    double detune = 0;         // cents of a second oscillator, 0 = single
    double vibratoCents = 0, vibratoHz = 5.5, vibratoDelay = 0.15;
    double cutoff = 4000, cutoffEnv = 0, cutoffDecay = 0.2, q = 0.8;  // Hz, Hz, s
    double gate = 0.2, attack = 0.005, decay = 0.1, release = 0.08;
    float sustain = 0.7f;
    float sub = 0;  // sine an octave down, for weight
};
Mono RenderTone(const Tone& t);

struct Fm {
    double midi = 69;
    double ratio = 1;           // modulator / carrier frequency
    double index = 2, indexEnd = 0.2, indexDecay = 0.3;  // modulation depth glide
    double gate = 0.2, attack = 0.002, decay = 0.3, release = 0.2;
    float sustain = 0.0f;
    double ratio2 = 0, index2 = 0;  // optional bright partial (tines, bells)
};
Mono RenderFm(const Fm& f);

struct Vowel {
    double f1, f2, f3;
};
// Cartoon vowels.
extern const Vowel kOo, kOh, kAh, kEe;
struct Voice {
    double midi = 60;
    Vowel from = kOo, to = kOo;
    double morph = 0.1;  // seconds from `from` to `to`
    double gate = 0.4, attack = 0.04, release = 0.12;
    double vibratoCents = 25;
    float breath = 0.04f;
    bool plosive = false;  // closed lips opening: "b"-like start
};
Mono RenderVoice(const Voice& v);

Mono Kick(double tuneHz, double decay, double punch, float click);
Mono Snare(double toneHz, double decay, float noise, uint64_t seed);
Mono Clap(double decay, uint64_t seed);
Mono HiHat(double decay, double brightHz, uint64_t seed);
Mono Shaker(double length, uint64_t seed);
Mono Conga(double hz, double decay);
Mono Cowbell(double decay);
Mono Rim(double decay);
Mono Zap(double fromHz, double toHz, double length, Wave wave);
Mono Riser(double length, double fromHz, double toHz, uint64_t seed);
Mono NoiseBurst(double length, double hz, double q, uint64_t seed);

// --- placing voices ----------------------------------------------------

class Stereo {
public:
    explicit Stereo(int64_t frames) : l(static_cast<size_t>(frames)), r(static_cast<size_t>(frames)) {}
    int64_t frames() const { return static_cast<int64_t>(l.size()); }
    // Adds mono at frame `at` with a constant-power pan (-1 left .. 1 right).
    // Whatever would run past `end` (default: the buffer's end) fades out over
    // the last few milliseconds before it, so a loop never ends on a cut note.
    void Add(int64_t at, const Mono& m, float gain, float pan, int64_t end = -1);
    void Mix(const Stereo& o, float gain, int64_t at = 0);
    float Peak() const;
    float Rms() const;
    // Scales so the peak is exactly `peak` (no-op on silence).
    void Normalize(float peak);
    // Drops the silent tail: everything after the last sample above
    // `relative` times the peak, plus `pad` frames.
    void TrimTail(float relative, int64_t pad);
    // Short fades at both ends so the first and last samples are zero.
    void EdgeFade(int64_t in, int64_t out);
    std::vector<float> Interleaved() const;

    std::vector<float> l, r;
};

}  // namespace content::synth
