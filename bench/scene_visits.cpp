// bench-links: wobble_app wobble_content wobble_game wobble_platform wobble_engine wobble_art wobble_sounds wobble_skeletons
// Memory over repeated visits in one process, as a player goes home and back:
// the game starts (consent, splash, Home), then visits the build scene and
// returns home several times. Resident memory is read after each visit; a
// later visit must not hold more than the one before (caches settle after
// the first). One iteration: the figures are the counters.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameSession.h"
#include "app/script/ScriptRunner.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

// A field of /proc/self/status in MB (VmRSS now, VmHWM the peak).
double StatusMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == field) {
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

constexpr const char* kStart =
    "consent accept\n"
    "wait 10\n"
    "expect-scene Home\n";
constexpr const char* kVisit =
    "tap btnMixMonsterNormal\n"
    "wait 3\n"
    "expect-scene MixMonsterNormal\n"
    "tap ScreenInGame/btnHome\n"
    "wait 8\n"
    "expect-scene Home\n";

bool Run(app::GameSession& game, const char* text, std::string& error) {
    app::ScriptRunner runner(game, 1.0f / 60);
    return runner.Load(text, error) && runner.RunAll(error);
}

void BM_SceneVisitsMemory(benchmark::State& state) {
    constexpr int kVisits = 3;
    for (auto _ : state) {
        app::Options o;
        o.headless = true;
        o.seed = 1;
        o.dataDir = (std::filesystem::temp_directory_path() / ("wobble-visits-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(o.dataDir);
        double rss[kVisits] = {};
        std::string error;
        {
            app::GameSession game(o);
            if (!game.Start()) return state.SkipWithError("the game did not start");
            engine::World::Get().AddHook(engine::FramePhase::EndOfFrame, [] {
                engine::Mixer::Shared()->Advance(engine::Time::unscaledDeltaTime());
            });
            if (!Run(game, kStart, error)) return state.SkipWithError(error.c_str());
            for (int v = 0; v < kVisits; ++v) {
                if (!Run(game, kVisit, error)) return state.SkipWithError(error.c_str());
                rss[v] = StatusMb("VmRSS:");
            }
            game.Quit();
        }
        std::filesystem::remove_all(o.dataDir);
        state.counters["rss_mb_after_visit_1"] = rss[0];
        state.counters["rss_mb_after_visit_2"] = rss[1];
        state.counters["rss_mb_after_visit_3"] = rss[2];
        state.counters["growth_mb_visit_2_to_3"] = rss[2] - rss[1];
        state.counters["peak_mb"] = StatusMb("VmHWM:");
    }
}
BENCHMARK(BM_SceneVisitsMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
