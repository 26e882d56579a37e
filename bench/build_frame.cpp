// One frame of the step-by-step build scene during the dance step: the
// monster dancing (skeletons, clip loop), the dance picker shown, emotes,
// tweens and pointer routing; headless, CPU only. The counter "budget_ms"
// is the 60 fps budget beside the measured time per frame.
#include <benchmark/benchmark.h>

#include "bench/dance_step.h"
#include "engine/core/World.h"
#include "game/builder/ScreenInGame.h"

namespace {

using bench::ReachDanceStep;
using bench::kDt;

void BM_BuildFrameDanceStep(benchmark::State& state) {
    ScreenInGame* screen = ReachDanceStep();
    if (!screen || !screen->_isInStepDance) {
        state.SkipWithError("the dance step was not reached");
        return;
    }
    for (auto _ : state) engine::World::Get().Step(kDt);
    state.counters["budget_ms"] = 1000.0 / 60;
    state.SetLabel("dance step, headless");
    engine::World::Reset();
}
BENCHMARK(BM_BuildFrameDanceStep)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The floor: a frame of the frame loop with no scene content at all.
void BM_EmptyFrame(benchmark::State& state) {
    engine::World::Reset();
    engine::Tweens::Reset();
    engine::World::Get().Step(kDt);
    for (auto _ : state) engine::World::Get().Step(kDt);
    engine::World::Reset();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
