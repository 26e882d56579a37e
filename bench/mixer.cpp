// bench-links: wobble_audio
// How much faster than real time the mixer renders a full stage: seven
// looping stereo sources, one of them muted, in device-sized blocks.
#include "engine/audio/Mixer.h"

#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK(BM_MixerSevenLoops)->Arg(256)->Arg(1024)->Arg(4096);
