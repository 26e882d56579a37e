// bench-links: wobble_app
// Cold start of the headless game to its first drawn frame of "Home" (store,
// catalogues, services, scenes, generated pictures), beside the same start
// stopped after the first frame of an empty scene: the difference is what the
// home scene itself costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

void ColdStart(benchmark::State& state, const char* scene) {
    engine::SceneManager::Register("BenchEmpty", [](engine::Scene&) {});
    const std::string dir = (std::filesystem::temp_directory_path() / "wobble_bench_cold_start").string();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);  // a first start every time
        engine::World::Reset();
        state.ResumeTiming();
        app::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.scene = scene;
        o.seed = 7;
        app::GameSession session(o);
        if (!session.Start()) {
            state.SkipWithError("the session did not start");
            break;
        }
        session.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(session.RenderFrame());
        state.PauseTiming();
        session.Quit();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}

void BM_ColdStartToHome(benchmark::State& state) { ColdStart(state, "Home"); }
void BM_ColdStartToEmptyScene(benchmark::State& state) { ColdStart(state, "BenchEmpty"); }

}  // namespace

BENCHMARK(BM_ColdStartToHome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartToEmptyScene)->Unit(benchmark::kMillisecond);
