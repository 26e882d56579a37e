#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// --- filter and oscillators ------------------------------------------------

void Svf::Set(double cutoffHz, double q) {
    cutoffHz = std::clamp(cutoffHz, 20.0, kRate * 0.45);
    g_ = static_cast<float>(std::tan(kPi * cutoffHz / kRate));
    k_ = static_cast<float>(1.0 / std::max(q, 0.05));
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

void Svf::Tick(float x, float& lp, float& bp, float& hp) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    lp = v2;
    bp = v1;
    hp = x - k_ * v1 - v2;
}

namespace {

double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Osc::Tick(double hz) {
    double dt = std::min(hz / kRate, 0.49);
    double t = phase_;
    double y = 0;
    switch (wave_) {
        case Wave::Sine: y = std::sin(2 * kPi * t); break;
        case Wave::Saw: y = 2 * t - 1 - Blep(t, dt); break;
        case Wave::Square:
        case Wave::Pulse25: {
            double width = wave_ == Wave::Square ? 0.5 : 0.25;
            y = (t < width ? 1.0 : -1.0) + Blep(t, dt) - Blep(std::fmod(t + 1 - width, 1.0), dt);
            if (wave_ == Wave::Pulse25) y += 0.5;  // keep it centred
            break;
        }
        case Wave::Triangle: {
            // Leaky integration of a band-limited square.
            double sq = (t < 0.5 ? 1.0 : -1.0) + Blep(t, dt) - Blep(std::fmod(t + 0.5, 1.0), dt);
            tri_ = static_cast<float>(dt * sq * 4.0 + (1.0 - 0.0005) * tri_);
            y = tri_;
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    return static_cast<float>(y);
}

Mono Adsr(double gate, double attack, double decay, float sustain, double release) {
    int64_t g = std::max<int64_t>(Frames(gate), 1), a = std::max<int64_t>(Frames(attack), 1);
    int64_t d = std::max<int64_t>(Frames(decay), 1), r = std::max<int64_t>(Frames(release), 1);
    Mono e(static_cast<size_t>(g + r));
    float level = 0;
    for (int64_t i = 0; i < g; ++i) {
        if (i < a) {
            level = static_cast<float>(i + 1) / static_cast<float>(a);
        } else {
            double x = static_cast<double>(i - a) / static_cast<double>(d);
            level = sustain + (1.0f - sustain) * static_cast<float>(std::exp(-4.0 * x));
        }
        e[static_cast<size_t>(i)] = level;
    }
    for (int64_t i = 0; i < r; ++i) {
        double x = static_cast<double>(i + 1) / static_cast<double>(r);
        // Exponential-looking curve that still lands exactly on zero.
        e[static_cast<size_t>(g + i)] = level * static_cast<float>((std::exp(-5.0 * x) - std::exp(-5.0)) / (1 - std::exp(-5.0)));
    }
    return e;
}

// --- voices ------------------------------------------------------------

Mono RenderTone(const Tone& t) {
    Mono env = Adsr(t.gate, t.attack, t.decay, t.sustain, t.release);
    Mono out(env.size());
    Osc a(t.wave), b(t.wave, 0.37), sub(Wave::Sine);
    Svf f;
    const double base = Hz(t.midi);
    const double from = t.glideFrom > 0 ? Hz(t.glideFrom) : base;
    const double detune = std::pow(2.0, t.detune / 1200.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double sec = static_cast<double>(i) / kRate;
        double hz = base;
        if (t.glideFrom > 0 && sec < t.glideTime) hz = from * std::pow(base / from, sec / t.glideTime);
        if (t.vibratoCents > 0 && sec > t.vibratoDelay) {
            double depth = std::min(1.0, (sec - t.vibratoDelay) / 0.2) * t.vibratoCents;
            hz *= std::pow(2.0, depth * std::sin(2 * kPi * t.vibratoHz * sec) / 1200.0);
        }
        if (i % 16 == 0) f.Set(t.cutoff + t.cutoffEnv * std::exp(-sec / std::max(t.cutoffDecay, 1e-3)), t.q);
        float x = a.Tick(hz);
        if (t.detune != 0) x = 0.5f * (x + b.Tick(hz * detune));
        if (t.sub > 0) x += t.sub * sub.Tick(hz * 0.5);
        out[i] = f.Lp(x) * env[i];
    }
    return out;
}

Mono RenderFm(const Fm& p) {
    Mono env = Adsr(p.gate, p.attack, p.decay, p.sustain, p.release);
    Mono out(env.size());
    const double hz = Hz(p.midi);
    double pc = 0, pm = 0, pm2 = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double sec = static_cast<double>(i) / kRate;
        double index = p.indexEnd + (p.index - p.indexEnd) * std::exp(-sec / std::max(p.indexDecay, 1e-3));
        double mod = index * std::sin(2 * kPi * pm);
        if (p.ratio2 > 0) mod += p.index2 * std::exp(-sec / 0.05) * std::sin(2 * kPi * pm2);
        out[i] = static_cast<float>(std::sin(2 * kPi * pc + mod)) * env[i];
        pc += hz / kRate;
        pm += hz * p.ratio / kRate;
        pm2 += hz * p.ratio2 / kRate;
        pc -= std::floor(pc);
        pm -= std::floor(pm);
        pm2 -= std::floor(pm2);
    }
    return out;
}

const Vowel kOo{320, 800, 2300}, kOh{480, 820, 2600}, kAh{760, 1150, 2500}, kEe{300, 2200, 2950};

Mono RenderVoice(const Voice& v) {
    Mono env = Adsr(v.gate, v.attack, 0.2, 0.85f, v.release);
    Mono out(env.size());
    Osc src(Wave::Saw);
    Svf f1, f2, f3, lips;
    engine::Random noise(static_cast<uint64_t>(v.midi * 1000));
    const double hz = Hz(v.midi);
    for (size_t i = 0; i < out.size(); ++i) {
        double sec = static_cast<double>(i) / kRate;
        double m = std::min(1.0, sec / std::max(v.morph, 1e-3));
        m = m * m * (3 - 2 * m);
        if (i % 16 == 0) {
            f1.Set(v.from.f1 + (v.to.f1 - v.from.f1) * m, 7);
            f2.Set(v.from.f2 + (v.to.f2 - v.from.f2) * m, 9);
            f3.Set(v.from.f3 + (v.to.f3 - v.from.f3) * m, 11);
            // "b": the lips start closed (dark) and open within ~40 ms.
            lips.Set(v.plosive ? 250 + 6000 * std::min(1.0, sec / 0.04) : 8000, 0.7);
        }
        double depth = std::min(1.0, sec / 0.25) * v.vibratoCents;
        double pitch = hz * std::pow(2.0, depth * std::sin(2 * kPi * 5.2 * sec) / 1200.0);
        float x = src.Tick(pitch) + v.breath * Noise(noise);
        x = lips.Lp(x);
        float y = 1.0f * f1.Bp(x) + 0.6f * f2.Bp(x) + 0.3f * f3.Bp(x);
        out[i] = y * env[i];
    }
    return out;
}

Mono Kick(double tuneHz, double decay, double punch, float click) {
    Mono out(static_cast<size_t>(Frames(decay * 2.5 + 0.01)));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double sec = static_cast<double>(i) / kRate;
        double hz = tuneHz * (1 + punch * std::exp(-sec / 0.03));
        phase += hz / kRate;
        float amp = static_cast<float>(std::exp(-sec / decay));
        float body = static_cast<float>(std::sin(2 * kPi * phase)) * amp;
        float tick = click * static_cast<float>(std::exp(-sec / 0.002) * std::sin(2 * kPi * 1800 * sec));
        out[i] = std::tanh(1.5f * body) + tick;
    }
    // End exactly at zero.
    for (size_t i = 0, n = std::min<size_t>(out.size(), 240); i < n; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    return out;
}

Mono Snare(double toneHz, double decay, float noise, uint64_t seed) {
    Mono out(static_cast<size_t>(Frames(decay * 4)));
    engine::Random rng(seed);
    Svf hp, bp;
    hp.Set(1200, 0.7);
    bp.Set(3500, 0.8);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double sec = static_cast<double>(i) / kRate;
        phase += toneHz * (1 + 0.5 * std::exp(-sec / 0.01)) / kRate;
        float tone = static_cast<float>(std::sin(2 * kPi * phase) * std::exp(-sec / (decay * 0.5)));
        float n = Noise(rng);
        float sn = (hp.Hp(n) * 0.6f + bp.Bp(n)) * static_cast<float>(std::exp(-sec / decay));
        out[i] = 0.7f * tone + noise * sn;
    }
    for (size_t i = 0, n = std::min<size_t>(out.size(), 240); i < n; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    return out;
}

Mono Clap(double decay, uint64_t seed) {
    Mono out(static_cast<size_t>(Frames(0.03 + decay * 4)));
    engine::Random rng(seed);
    Svf bp;
    bp.Set(1400, 1.6);
    const double bursts[] = {0.0, 0.011, 0.021, 0.031};
    for (size_t i = 0; i < out.size(); ++i) {
        double sec = static_cast<double>(i) / kRate;
        double env = 0;
        for (double b : bursts)
            if (sec >= b) env = std::max(env, std::exp(-(sec - b) / (b < 0.03 ? 0.006 : decay)));
        out[i] = bp.Bp(Noise(rng)) * static_cast<float>(env) * 2.0f;
    }
    for (size_t i = 0, n = std::min<size_t>(out.size(), 240); i < n; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    return out;
}

Mono HiHat(double decay, double brightHz, uint64_t seed) {
    Mono out(static_cast<size_t>(Frames(decay * 4 + 0.005)));
    engine::Random rng(seed);
    Svf hp, bp;
    hp.Set(brightHz, 0.7);
    bp.Set(brightHz * 1.4, 1.2);
    // Six detuned squares give the metallic edge plain noise lacks.
    const double ratios[] = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
    double ph[6] = {0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < out.size(); ++i) {
        double sec = static_cast<double>(i) / kRate;
        float metal = 0;
        for (int k = 0; k < 6; ++k) {
            ph[k] += 40 * ratios[k] * 5 / kRate;
            ph[k] -= std::floor(ph[k]);
            metal += ph[k] < 0.5 ? 1.0f : -1.0f;
        }
        float x = 0.6f * Noise(rng) + 0.08f * metal;
        float env = static_cast<float>(std::exp(-sec / decay));
        if (sec < 0.0008) env *= static_cast<float>(sec / 0.0008);
        out[i] = (hp.Hp(x) + 0.5f * bp.Bp(x)) * env;
    }
    for (size_t i = 0, n = std::min<size_t>(out.size(), 120); i < n; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    return out;
}

Mono Shaker(double length, uint64_t seed) {
    Mono out(static_cast<size_t>(Frames(length)));
    engine::Random rng(seed);
    Svf bp;
    bp.Set(6500, 1.5);
    for (size_t i = 0; i < out.size(); ++i) {
        double x = static_cast<double>(i) / static_cast<double>(out.size());
        // Swells in, then falls away: the beads hitting the wall.
        double env = std::pow(std::sin(kPi * std::pow(x, 0.6)), 2.0);
        out[i] = bp.Bp(Noise(rng)) * static_cast<float>(env) * 1.6f;
    }
    return out;
}

Mono Conga(double hz, double decay) {
    Mono out(static_cast<size_t>(Frames(decay * 4)));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double sec = static_cast<double>(i) / kRate;
        phase += hz * (1 + 0.25 * std::exp(-sec / 0.015)) / kRate;
        out[i] = static_cast<float>(std::sin(2 * kPi * phase) * std::exp(-sec / decay) +
                                    0.3 * std::sin(2 * kPi * phase * 2.3) * std::exp(-sec / (decay * 0.3)));
    }
    for (size_t i = 0, n = std::min<size_t>(out.size(), 240); i < n; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    return out;
}

Mono Cowbell(double decay) {
    Mono out(static_cast<size_t>(Frames(decay * 4)));
    Osc a(Wave::Square), b(Wave::Square);
    Svf bp;
    bp.Set(900, 2.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double sec = static_cast<double>(i) / kRate;
        float x = a.Tick(587) + b.Tick(845);
        out[i] = bp.Bp(x) * static_cast<float>(std::exp(-sec / decay));
    }
    for (size_t i = 0, n = std::min<size_t>(out.size(), 240); i < n; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    return out;
}

Mono Rim(double decay) {
    Mono out(static_cast<size_t>(Frames(decay * 5)));
    for (size_t i = 0; i < out.size(); ++i) {
        double sec = static_cast<double>(i) / kRate;
        out[i] = static_cast<float>((std::sin(2 * kPi * 1700 * sec) + 0.6 * std::sin(2 * kPi * 520 * sec)) *
                                    std::exp(-sec / decay));
    }
    for (size_t i = 0, n = std::min<size_t>(out.size(), 120); i < n; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    return out;
}

Mono Zap(double fromHz, double toHz, double length, Wave wave) {
    Mono out(static_cast<size_t>(Frames(length)));
    Osc o(wave);
    Svf lp;
    lp.Set(5000, 0.9);
    for (size_t i = 0; i < out.size(); ++i) {
        double x = static_cast<double>(i) / static_cast<double>(out.size());
        double hz = fromHz * std::pow(toHz / fromHz, std::pow(x, 0.5));
        double env = std::pow(1 - x, 1.5) * std::min(1.0, x * out.size() / 96.0);
        out[i] = lp.Lp(o.Tick(hz)) * static_cast<float>(env);
    }
    return out;
}

Mono Riser(double length, double fromHz, double toHz, uint64_t seed) {
    Mono out(static_cast<size_t>(Frames(length)));
    engine::Random rng(seed);
    Svf bp;
    Osc tone(Wave::Saw);
    for (size_t i = 0; i < out.size(); ++i) {
        double x = static_cast<double>(i) / static_cast<double>(out.size());
        double hz = fromHz * std::pow(toHz / fromHz, x);
        if (i % 16 == 0) bp.Set(hz * 4, 2.5);
        // Grows to its peak, then a quick 4 % fall so it lands softly.
        double env = x < 0.96 ? std::pow(x / 0.96, 2.0) : (1 - x) / 0.04;
        out[i] = (bp.Bp(Noise(rng)) * 1.5f + 0.15f * tone.Tick(hz)) * static_cast<float>(env);
    }
    return out;
}

Mono NoiseBurst(double length, double hz, double q, uint64_t seed) {
    Mono out(static_cast<size_t>(Frames(length)));
    engine::Random rng(seed);
    Svf bp;
    bp.Set(hz, q);
    for (size_t i = 0; i < out.size(); ++i) {
        double x = static_cast<double>(i) / static_cast<double>(out.size());
        out[i] = bp.Bp(Noise(rng)) * static_cast<float>(std::exp(-5 * x) * (1 - x));
    }
    return out;
}

// --- placing voices ------------------------------------------------------

void Stereo::Add(int64_t at, const Mono& m, float gain, float pan, int64_t end) {
    if (end < 0 || end > frames()) end = frames();
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4;
    const float gl = gain * static_cast<float>(std::cos(angle)) * 1.41421356f;
    const float gr = gain * static_cast<float>(std::sin(angle)) * 1.41421356f;
    const int64_t n = static_cast<int64_t>(m.size());
    const int64_t last = std::min(at + n, end);  // exclusive
    const int64_t fade = std::min<int64_t>(480, std::max<int64_t>(last - at, 1));
    const bool cut = at + n > end;
    for (int64_t t = std::max<int64_t>(at, 0); t < last; ++t) {
        float x = m[static_cast<size_t>(t - at)];
        if (cut && t >= last - fade) x *= static_cast<float>(last - 1 - t) / static_cast<float>(fade);
        l[static_cast<size_t>(t)] += x * gl;
        r[static_cast<size_t>(t)] += x * gr;
    }
}

void Stereo::Mix(const Stereo& o, float gain, int64_t at) {
    for (int64_t i = 0; i < o.frames(); ++i) {
        int64_t t = at + i;
        if (t < 0 || t >= frames()) continue;
        l[static_cast<size_t>(t)] += gain * o.l[static_cast<size_t>(i)];
        r[static_cast<size_t>(t)] += gain * o.r[static_cast<size_t>(i)];
    }
}

float Stereo::Peak() const {
    float p = 0;
    for (float x : l) p = std::max(p, std::fabs(x));
    for (float x : r) p = std::max(p, std::fabs(x));
    return p;
}

float Stereo::Rms() const {
    double sq = 0;
    for (float x : l) sq += double(x) * x;
    for (float x : r) sq += double(x) * x;
    return l.empty() ? 0.0f : static_cast<float>(std::sqrt(sq / (2.0 * static_cast<double>(l.size()))));
}

void Stereo::Normalize(float peak) {
    float p = Peak();
    if (p <= 0) return;
    float g = peak / p;
    for (float& x : l) x *= g;
    for (float& x : r) x *= g;
}

void Stereo::TrimTail(float relative, int64_t pad) {
    const float floor = Peak() * relative;
    int64_t last = 0;
    for (int64_t i = frames() - 1; i >= 0; --i)
        if (std::fabs(l[static_cast<size_t>(i)]) > floor || std::fabs(r[static_cast<size_t>(i)]) > floor) {
            last = i;
            break;
        }
    const auto keep = static_cast<size_t>(std::min(frames(), last + 1 + pad));
    l.resize(keep);
    r.resize(keep);
}

void Stereo::EdgeFade(int64_t in, int64_t out) {
    const int64_t n = frames();
    for (int64_t i = 0; i < std::min(in, n); ++i) {
        float g = static_cast<float>(i) / static_cast<float>(in);
        l[static_cast<size_t>(i)] *= g;
        r[static_cast<size_t>(i)] *= g;
    }
    for (int64_t i = 0; i < std::min(out, n); ++i) {
        float g = static_cast<float>(i) / static_cast<float>(out);
        l[static_cast<size_t>(n - 1 - i)] *= g;
        r[static_cast<size_t>(n - 1 - i)] *= g;
    }
}

std::vector<float> Stereo::Interleaved() const {
    std::vector<float> s(2 * l.size());
    for (size_t i = 0; i < l.size(); ++i) {
        s[2 * i] = l[i];
        s[2 * i + 1] = r[i];
    }
    return s;
}

}  // namespace content::synth
