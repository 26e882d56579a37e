// bench-links: wobble_content wobble_game wobble_platform wobble_engine wobble_art wobble_sounds wobble_skeletons
// The beat-mixing stage at full strength: one headless frame of the Mixbeat
// scene with all seven slots singing (seven figures animating, the cycle
// clock and the loop fill), no software renderer, with the heap allocations
// of the steady frames counted; and the mixer with seven slots on the beat
// grid and the mix recorder on, in real-time multiples (goal: 1000 and up),
// beside the same mixer without the recorder.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/mixbeat_stage.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdsBreakPanel.h"
#include "game/mixbeat/MixRecorder.h"

namespace {

struct Stage {
    bool ok = bench::FillMixbeat() != nullptr;
};

Stage& Shared() {
    static Stage s;
    return s;
}

void BM_MixbeatFrame(benchmark::State& state) {
    Stage& s = Shared();
    if (!s.ok) {
        state.SkipWithError("the Mixbeat stage did not fill");
        return;
    }
    // A frame that opens an ad break (every second cycle) shows a panel and
    // makes its timers; every other frame is a steady one and must allocate nothing.
    // Counted over every run of the program, so a one-off growth in a short
    // calibration run still shows.
    static int64_t frames = 0, steady = 0, steadyAllocs = 0, breaks = 0;
    auto* brk = Pylo::Runtime::PyloPanel::GetPanel<AdsBreakPanel>();
    for (auto _ : state) {
        const bool wasUp = brk && brk->IsShowing();
        const uint64_t before = bench::Allocations();
        engine::World::Get().Step(1.0f / 60);
        const uint64_t n = bench::Allocations() - before;
        const bool opened = brk && !wasUp && brk->canvasGroup && brk->canvasGroup->blocksRaycasts;
        if (opened && n > 0) {
            ++breaks;
        } else {
            ++steady;
            steadyAllocs += static_cast<int64_t>(n);
        }
        ++frames;
    }
    state.counters["allocs_per_steady_frame"] = static_cast<double>(steadyAllocs) / static_cast<double>(steady);
    state.counters["break_frames"] = static_cast<double>(breaks);
}
BENCHMARK(BM_MixbeatFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

engine::ClipPtr Loop(int k) {
    const int frames = 230976;  // one beat loop
    std::vector<float> s(frames);
    for (int i = 0; i < frames; ++i) s[i] = 0.3f * static_cast<float>((i * (k + 3)) % 97) / 97.0f;
    return engine::AudioClip::Create("loop", 1, std::move(s));
}

// Seven voices restarted on the grid every cycle, as the theme does; the
// recorder, when on, keeps four cycles and starts again when they are in.
void MixSevenOnTheGrid(benchmark::State& state, bool record) {
    auto mixer = std::make_shared<engine::Mixer>();
    std::vector<engine::VoiceId> voices;
    std::vector<engine::ClipPtr> clips;
    for (int k = 0; k < 7; ++k) {
        voices.push_back(mixer->CreateVoice());
        clips.push_back(Loop(k));
        mixer->SetVolume(voices.back(), 0.6f);
        mixer->SetMute(voices.back(), k == 6);
    }
    constexpr int64_t kCycle = 230976;
    constexpr int kBlock = 800;  // one frame of audio
    int64_t next = 0;
    MixRecorder recorder;
    const std::string path = "/dev/null";
    std::vector<float> out(2 * kBlock);
    int64_t frames = 0;
    for (auto _ : state) {
        const int64_t now = mixer->FramesRendered();
        if (next < now + 2 * kBlock) {
            for (size_t k = 0; k < voices.size(); ++k) mixer->PlayScheduled(voices[k], clips[k], next);
            if (record && !recorder.recording()) recorder.Start(mixer, next, 4 * kCycle, path);
            next += kCycle;
        }
        mixer->Render(out.data(), kBlock);
        if (record) recorder.Poll();
        frames += kBlock;
    }
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(frames) / engine::Mixer::kSampleRate, benchmark::Counter::kIsRate);
}
void BM_MixerSevenSlotsRecording(benchmark::State& state) { MixSevenOnTheGrid(state, true); }
void BM_MixerSevenSlots(benchmark::State& state) { MixSevenOnTheGrid(state, false); }
BENCHMARK(BM_MixerSevenSlots);
BENCHMARK(BM_MixerSevenSlotsRecording);

}  // namespace
