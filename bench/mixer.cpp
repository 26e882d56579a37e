// bench-links: wobble_audio
// How much faster than real time the mixer renders a full stage: seven
// looping stereo sources, one of them muted, in device-sized blocks; beside
// the floor: a bare loop adding the six audible loops into one buffer, with
// no voices, no glide and no limiter.
#include "engine/audio/Mixer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

engine::ClipPtr Loop(int k) {
    const int frames = 230976;  // one beat loop
    std::vector<float> s(2 * frames);
    for (int i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / 48000.0f;
        s[2 * i] = 0.3f * std::sin(6.2831853f * 110.0f * (k + 1) * t);
        s[2 * i + 1] = 0.3f * std::sin(6.2831853f * 165.0f * (k + 1) * t);
    }
    return engine::AudioClip::Create("loop", 2, std::move(s));
}

void BM_MixerSevenLoops(benchmark::State& state) {
    const int block = static_cast<int>(state.range(0));
    engine::Mixer mixer;
    for (int k = 0; k < 7; ++k) {
        engine::VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, Loop(k));
        mixer.SetLoop(v, true);
        mixer.SetVolume(v, 0.8f);
        mixer.SetMute(v, k == 6);
        mixer.Play(v);
    }
    std::vector<float> out(2 * static_cast<size_t>(block));
    int64_t frames = 0;
    for (auto _ : state) {
        mixer.Render(out.data(), block);
        benchmark::DoNotOptimize(out.data());
        frames += block;
    }
    double audioSeconds = static_cast<double>(frames) / engine::Mixer::kSampleRate;
    // Per second of CPU time rendering: seconds of audio produced.
    state.counters["x_realtime"] =
        benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
    state.SetItemsProcessed(frames);
}

void BM_PlainSumSixLoops(benchmark::State& state) {
    const int block = static_cast<int>(state.range(0));
    std::vector<engine::ClipPtr> clips;
    for (int k = 0; k < 6; ++k) clips.push_back(Loop(k));
    const int64_t len = clips[0]->frames();
    std::vector<float> out(2 * static_cast<size_t>(block));
    int64_t pos = 0, frames = 0;
    for (auto _ : state) {
        const int n = static_cast<int>(std::min<int64_t>(block, len - pos));
        std::fill(out.begin(), out.end(), 0.0f);
        for (auto& c : clips) {
            const int16_t* src = c->pcm() + 2 * pos;
            for (int j = 0; j < 2 * n; ++j) out[j] += src[j] * (0.8f * engine::AudioClip::kUnit);
        }
        benchmark::DoNotOptimize(out.data());
        pos = pos + n == len ? 0 : pos + n;
        frames += block;
    }
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(frames) / engine::Mixer::kSampleRate, benchmark::Counter::kIsRate);
    state.SetItemsProcessed(frames);
}

}  // namespace

BENCHMARK(BM_PlainSumSixLoops)->Arg(256)->Arg(1024)->Arg(4096);
BENCHMARK(BM_MixerSevenLoops)->Arg(256)->Arg(1024)->Arg(4096);
