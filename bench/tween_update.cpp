// bench-links: wobble_tween wobble_core
// Per-frame cost of the tween library with 64,000 running float tweens,
// beside the floor: a plain loop evaluating the same OutQuad ease over the
// same values into a float array. A frame of tweens must allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 64000;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kDuration = 2.0f;

float StartOf(int i) { return static_cast<float>(i % 100) * 0.01f; }
float EndOf(int i) { return 1.0f + static_cast<float>(i % 37); }

void BM_TweenUpdate64k(benchmark::State& state) {
    using namespace engine;
    Tweens::Reset();
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        values[i] = StartOf(i);
        float* v = &values[i];
        // Endless yoyo so the set stays running however many frames are measured.
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, EndOf(i), kDuration)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    Tweens::Update(kDt, kDt);  // first update reads the start values
    const uint64_t before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        Tweens::Update(kDt, kDt);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
        ++frames;
    }
    const uint64_t allocs = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(frames) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(frames * kTweens);
    Tweens::Reset();
}
BENCHMARK(BM_TweenUpdate64k)->Unit(benchmark::kMicrosecond);

// The same ease and yoyo over the same values, with nothing else.
void BM_PlainEaseLoop64k(benchmark::State& state) {
    std::vector<float> start(kTweens), end(kTweens), out(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        start[i] = StartOf(i);
        end[i] = EndOf(i);
    }
    double elapsed = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        elapsed += kDt;
        for (int i = 0; i < kTweens; ++i) {
            // Per element, as a tween would: its own position, loop and ease.
            double legs = elapsed / kDuration;
            int64_t k = static_cast<int64_t>(legs);
            float t = static_cast<float>(legs - static_cast<double>(k));
            if (k & 1) t = 1.0f - t;
            float w = t * (2.0f - t);
            out[i] = start[i] + (end[i] - start[i]) * w;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        ++frames;
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(frames) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(frames * kTweens);
}
BENCHMARK(BM_PlainEaseLoop64k)->Unit(benchmark::kMicrosecond);

}  // namespace
