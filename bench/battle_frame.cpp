// bench-links: wobble_content wobble_game wobble_platform wobble_engine wobble_art wobble_sounds wobble_skeletons
// The busiest battle frame: one headless frame of the Battle scene in the
// turn phase (fourteen figures dancing, two tracks, every note of every
// wave in flight, the bar's tween), no software renderer, with the heap
// allocations of the steady frames counted (a frame that starts a turn,
// restarts a track or makes the pool a new note is counted apart). Beside it the
// same scene once the battle is over and the fighters stand frozen.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/battle_arena.h"

#include "engine/core/World.h"
#include "game/battle/Battle.h"

namespace {

bench::BattleArena& Shared() {
    static bench::BattleArena a;
    return a;
}

void BM_BattleFrame(benchmark::State& state) {
    bench::BattleArena& a = Shared();
    Battle* battle = a.ok ? a.Start(7) : nullptr;
    if (!battle) {
        state.SkipWithError("the battle did not start");
        return;
    }
    int64_t steady = 0, steadyAllocs = 0, eventFrames = 0, notes = 0;
    uint64_t seed = 8;
    for (auto _ : state) {
        // Only the turn phase counts: a battle near its end is replaced.
        if (!bench::BattleArena::MidFight(*battle)) {
            state.PauseTiming();
            battle = a.Start(seed++);
            state.ResumeTiming();
            if (!battle) {
                state.SkipWithError("a battle did not start");
                return;
            }
        }
        const size_t turn = battle->TurnIndex();
        const int made = battle->Pool() ? battle->Pool()->CountAll() : 0;
        const int64_t played = battle->playerAS ? battle->playerAS->timeSamples() : 0;
        const uint64_t before = bench::Allocations();
        engine::World::Get().Step(1.0f / 60);
        const uint64_t n = bench::Allocations() - before;
        const bool event = battle->TurnIndex() != turn || (battle->Pool() && battle->Pool()->CountAll() != made) ||
                           (battle->playerAS && battle->playerAS->timeSamples() < played);
        if (event) {
            ++eventFrames;
        } else {
            ++steady;
            steadyAllocs += static_cast<int64_t>(n);
        }
        notes += battle->NotesInFlight();
    }
    state.counters["allocs_per_steady_frame"] =
        steady ? static_cast<double>(steadyAllocs) / static_cast<double>(steady) : 0.0;
    state.counters["event_frames"] = static_cast<double>(eventFrames);
    state.counters["notes_in_flight"] =
        static_cast<double>(notes) / static_cast<double>(std::max<int64_t>(1, steady + eventFrames));
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: the same scene after the end, the fighters frozen, no notes.
void BM_BattleOverFrame(benchmark::State& state) {
    bench::BattleArena& a = Shared();
    Battle* battle = a.ok ? a.Start(7) : nullptr;
    if (!battle) {
        state.SkipWithError("the battle did not start");
        return;
    }
    for (int i = 0; i < 60 * 20 && !battle->IsEnded(); ++i) bench::BattleArena::Step(1);
    for (auto _ : state) engine::World::Get().Step(1.0f / 60);
}
BENCHMARK(BM_BattleOverFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
