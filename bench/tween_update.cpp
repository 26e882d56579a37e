// bench-links: wobble_tween wobble_core
// Per-frame cost of the tween library with 64,000 running float tweens, each
// with its own duration, through setters and written straight into place;
// beside the floor: a plain loop that keeps a start time and a duration per
// element and evaluates the same OutQuad ease and yoyo into a float array.
// A frame of tweens must allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 64000;
constexpr float kDt = 1.0f / 60.0f;

float StartOf(int i) { return static_cast<float>(i % 100) * 0.01f; }
float EndOf(int i) { return 1.0f + static_cast<float>(i % 37); }
float DurationOf(int i) { return 1.5f + static_cast<float>(i % 7) * 0.25f; }

template <class Make>
void RunTweens(benchmark::State& state, Make make) {
    using namespace engine;
    Tweens::Reset();
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        values[i] = StartOf(i);
        // Endless yoyo so the set stays running however many frames are measured.
        make(&values[i], EndOf(i), DurationOf(i)).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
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

void BM_TweenUpdate64k(benchmark::State& state) {
    RunTweens(state, [](float* v, float end, float duration) {
        return engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, end, duration);
    });
}
BENCHMARK(BM_TweenUpdate64k)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdate64kDirect(benchmark::State& state) {
    RunTweens(state, [](float* v, float end, float duration) { return engine::Tweens::To(v, end, duration); });
}
BENCHMARK(BM_TweenUpdate64kDirect)->Unit(benchmark::kMicrosecond);

// The same ease and yoyo over the same values, with nothing else: per
// element its own start time and duration, so nothing is worked out once
// for all of them.
void BM_PlainEaseLoop64k(benchmark::State& state) {
    std::vector<float> start(kTweens), end(kTweens), out(kTweens);
    std::vector<double> began(kTweens, 0.0), duration(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        start[i] = StartOf(i);
        end[i] = EndOf(i);
        duration[i] = DurationOf(i);
    }
    double now = kDt;
    int64_t frames = 0;
    for (auto _ : state) {
        now += kDt;
        for (int i = 0; i < kTweens; ++i) {
            double legs = (now - began[i]) / duration[i];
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
