// bench-links: wobble_app wobble_content wobble_game wobble_platform wobble_engine wobble_art wobble_sounds wobble_skeletons
// Memory over repeated visits in one process, as a player goes home and back:
// the game starts (consent, splash, Home), then visits the build scene and
// returns home several times, every frame recorded as the window records it.
// A later visit must not hold more than the one before (caches settle after
// the first). One iteration: the figures are the counters.
//
// Pictures are made on workers at their own pace and the idle sweep drops
// unheld ones every few seconds, so resident memory at an arbitrary moment
// says more about timing than about what is kept. At each reading the
// workers are let finish and the sweep of a scene change runs, then the
// heap in use is read (every arena, big blocks included; freed pages the
// allocator keeps do not count), with the pictures, clips and glyph pages
// it holds beside it. A leak (objects, pictures, clips, strings kept per
// visit) shows as growth; worker timing does not.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameSession.h"
#include "app/script/ScriptRunner.h"
#include "content/audio/Sounds.h"
#include "content/scenes/HeldPictures.h"
#include "content/scenes/PicturePrefetch.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FreeLater.h"
#include "engine/core/Time.h"
#include "engine/core/UnusedResources.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRegistry.h"

namespace {

constexpr double kMb = 1024.0 * 1024.0;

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

struct Holding {
    double heapMb = 0, picturesMb = 0, clipsMb = 0, glyphsMb = 0, rssMb = 0;
};

// What the game holds once nothing is in flight.
Holding Settle(const app::GameSession& game) {
    for (auto* p : engine::World::Get().FindObjectsOfType<content::PicturePrefetch>(true)) p->Wait();
    for (auto* h : engine::World::Get().FindObjectsOfType<content::HeldPictures>(true)) h->Wait();
    engine::UnusedResources::Run(engine::UnusedResources::Sweep::SceneChange);
    engine::FreeLater::Wait();  // what the sweep let go is freed off the main thread
    const struct mallinfo2 m = mallinfo2();
    Holding h;
    h.heapMb = double(m.uordblks + m.hblkhd) / kMb;
    h.picturesMb = double(engine::SpriteRegistry::Global().CachedBytes()) / kMb;
    h.clipsMb = double(content::Sounds::HeldBytes()) / kMb;
    h.glyphsMb = double(game.textCache().atlas().Bytes()) / kMb;
    h.rssMb = StatusMb("VmRSS:");
    return h;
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
    runner.afterFrame = [&game] { game.BuildFrame(); };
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
        Holding held[kVisits];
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
                held[v] = Settle(game);
            }
            game.Quit();
        }
        std::filesystem::remove_all(o.dataDir);
        for (int v = 0; v < kVisits; ++v) {
            const std::string n = std::to_string(v + 1);
            state.counters["heap_mb_after_visit_" + n] = held[v].heapMb;
            state.counters["pictures_mb_after_visit_" + n] = held[v].picturesMb;
            state.counters["clips_mb_after_visit_" + n] = held[v].clipsMb;
            state.counters["glyphs_mb_after_visit_" + n] = held[v].glyphsMb;
            state.counters["rss_mb_after_visit_" + n] = held[v].rssMb;
        }
        state.counters["growth_mb_visit_2_to_3"] = held[2].heapMb - held[1].heapMb;
        state.counters["peak_mb"] = StatusMb("VmHWM:");
    }
}
BENCHMARK(BM_SceneVisitsMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
