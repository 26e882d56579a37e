// bench-links: wobble_core
// One frame of 10,000 components with trivial per-frame hooks, beside the
// floor: a plain virtual call over an array of the same objects. An idle
// frame must allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {
// Measures what the engine's frame loop costs per component by timing the same counter increment
// in two ways. One benchmark fills the World with objects and steps it; the other walks a vector
// of heap objects through a base pointer. Both use the same count and the same per-component
// counter, so their results compare directly.
constexpr int kComponents = 10000;

struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct PlainBase {
    // Virtual because the vector's unique_ptr deletes each PlainTicker through this base.
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainTicker : PlainBase {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_WorldFrame(benchmark::State& state) {
    engine::World::Reset();
    for (int i = 0; i < kComponents; ++i) engine::Object::Create("t")->AddComponent<Ticker>();
    // A hook in every phase, as the running game has.
    for (auto phase : {engine::FramePhase::Input, engine::FramePhase::Tweens, engine::FramePhase::Render,
                       engine::FramePhase::EndOfFrame})
        engine::World::Get().AddHook(phase, [] {});
    engine::World::Get().Step(1.0f / 60.0f);  // runs Start once
    // Read after the warm-up step, so allocations from building the objects and running Start stay
    // out of the per-frame figure.
    const uint64_t before = bench::Allocations();
    for (auto _ : state) engine::World::Get().Step(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["components"] = kComponents;
    // Count times iterations over elapsed time, inverted, gives seconds per component: a 50 us
    // frame over 10,000 components comes out as 5 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
    // Keeps the 10,000 components out of the World that a later benchmark would use.
    engine::World::Reset();
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainIndirectCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < kComponents; ++i) items.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state) {
        for (auto& p : items) p->Update();
        // Makes the compiler treat memory as read here, so the increments of each pass must be
        // stored and cannot be merged across passes.
        benchmark::ClobberMemory();
    }
    state.counters["components"] = kComponents;
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainIndirectCalls)->Unit(benchmark::kMicrosecond);
}  // namespace
