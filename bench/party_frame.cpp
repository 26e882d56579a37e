// bench-links: wobble_content wobble_game wobble_platform wobble_engine wobble_art wobble_sounds wobble_skeletons
// One frame of the party map headless (no picture drawn): N placed monsters
// dancing with their money tags while the camera pans, after the map has
// loaded and its opening zoom is over. 25 is a full map; 100 and 400 show
// how the cost grows, which must stay linear in the monsters. The baseline
// is the same map and pan with no monster on it; "us_per_monster" is the
// frame's cost above that baseline, per monster.
#include <benchmark/benchmark.h>

#include "bench/party_map.h"

#include <chrono>

#include "engine/core/World.h"

namespace {

double FrameMicros(benchmark::State& state) {
    int frame = 0;
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        bench::PanPartyMap(frame++);
        engine::World::Get().Step(1.0f / 60);
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    return frames ? total / static_cast<double>(frames) : 0;
}

double g_emptyMicros = 0;

void BM_PartyFrameEmpty(benchmark::State& state) {
    if (!bench::OpenPartyMap(0)) {
        state.SkipWithError("the party map did not load");
        return;
    }
    g_emptyMicros = FrameMicros(state);
    engine::World::Reset();
}
BENCHMARK(BM_PartyFrameEmpty)->Unit(benchmark::kMicrosecond);

void BM_PartyFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    if (!bench::OpenPartyMap(count)) {
        state.SkipWithError("the party map did not load");
        return;
    }
    const double us = FrameMicros(state);
    state.counters["monsters"] = count;
    state.counters["us_per_monster"] = (us - g_emptyMicros) / count;
    engine::World::Reset();
}
BENCHMARK(BM_PartyFrame)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
