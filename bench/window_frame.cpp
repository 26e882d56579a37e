// bench-links: wobble_app wobble_content wobble_game wobble_platform wobble_engine wobble_art wobble_sounds wobble_skeletons
// The window's frame at 1080x1920 on the busiest scenes: those a player
// reaches (the build scene's dance step, the beat-mixing stage with all
// seven slots singing, the party map with 25 monsters standing on it and
// while it is dragged, the battle mid-fight) and the Gallery (a review stage
// of all content): recording the draw list and sending it through SDL's
// renderer, against the old way of drawing the whole frame in software and
// uploading it as one texture every frame. The game's own step is not
// counted (bench_build_frame and the scenes' own frame benchmarks measure it).
//
// WOBBLE_BENCH_SHOTS=DIR writes what the window shows of each scene after
// its frames, and the canvas's drawing of the same frame, into DIR (to see
// that it is the moment meant, and that the window shows what it should).
//
// By default SDL runs on its dummy video driver with the software renderer
// (so the "present" figures include SDL rasterising on the CPU, and only
// the tiles that changed are drawn). With
// WOBBLE_BENCH_ACCELERATED=1 it asks for an accelerated renderer on the
// current display (e.g. under Xvfb).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/SdlDrawBackend.h"
#include "bench/battle_arena.h"
#include "bench/dance_step.h"
#include "bench/mixbeat_stage.h"
#include "bench/party_map.h"
#include "content/art/Art.h"
#include "content/art/CairoText.h"
#include "content/scenes/SceneList.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/FrameDrawList.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/render/FrameRenderer.h"
#include "game/data/CatalogueLoader.h"

namespace {

constexpr int kW = 1080, kH = 1920;

struct Window {
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
    std::unique_ptr<app::SdlDrawBackend> backend;
    SDL_Texture* frameTexture = nullptr;  // the old way's whole-frame upload
    std::string name;
    Window() {
        const bool accelerated = std::getenv("WOBBLE_BENCH_ACCELERATED") != nullptr;
        if (!accelerated) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        win = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        if (!win) return;
        ren = SDL_CreateRenderer(win, -1, accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
        if (!ren) return;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(ren, &info);
        name = info.name ? info.name : "?";
        backend = std::make_unique<app::SdlDrawBackend>(ren);
        frameTexture = SDL_CreateTexture(ren, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kW, kH);
    }
};

Window& SharedWindow() {
    static Window w;
    return w;
}

// The scenes measured, by the benchmarks' first argument.
enum Scene { kDanceStep, kGallery, kMixbeat, kPartyStanding, kPartyDragged, kBattle };

const char* SceneLabel(int which) {
    static const char* const labels[] = {"dance step", "gallery", "mixbeat seven slots",
                                         "party map, 25 monsters", "party map dragged", "battle mid-fight"};
    return labels[which];
}

struct Stage {
    std::unique_ptr<engine::FrameRenderer> renderer;
    engine::FrameDrawList list;
    engine::Canvas canvas{kW, kH};
    bool ok = false;
    // Before each measured frame (0: a run's first), outside the timing: the
    // player's part of the moment (a drag), or the battle begun again (true:
    // the scene was made anew, so its pictures are seen for the first time).
    std::function<bool(int frame)> before = [](int) { return false; };
};

// Loads a scene and warms it up; the game's pictures and catalogues are
// registered whichever scene was measured first (without them a stage is
// empty white boxes).
Stage& SharedStage(int which) {
    static int loaded = -1;
    static Stage stage;
    static bench::BattleArena* arena = nullptr;
    if (loaded == which) return stage;
    stage.ok = false;
    stage.before = [](int) { return false; };
    switch (which) {
    case kDanceStep: {
        ScreenInGame* screen = bench::ReachDanceStep();
        stage.ok = screen && screen->_isInStepDance;
        break;
    }
    case kGallery: {
        content::RegisterArt(engine::SpriteRegistry::Global());
        std::string error;
        const bool registered = CatalogueLoader::LoadDefault(error) && content::RegisterScenes(error);
        engine::World::Reset();
        engine::InstallEngineHooks();
        engine::SceneManager::LoadScene("Gallery");
        bench::Frames(10);
        stage.ok = registered && engine::SceneManager::ActiveSceneName() == "Gallery";
        break;
    }
    case kMixbeat:
        stage.ok = bench::FillMixbeat() != nullptr;
        break;
    case kPartyStanding:
    case kPartyDragged:
        stage.ok = bench::OpenPartyMap(25, bench::PartyLayout::Spread);
        if (which == kPartyDragged)
            stage.before = [](int frame) {
                bench::PanPartyMap(frame);
                return false;
            };
        break;
    case kBattle: {
        // Every run the same fight from the same moment (its turns begun,
        // every wave out), so repetitions measure alike.
        static bench::BattleArena shared;
        arena = &shared;
        static Battle* battle = nullptr;
        battle = arena->ok ? arena->Start(7) : nullptr;
        stage.ok = battle != nullptr;
        stage.before = [](int frame) {
            if (frame > 0 && battle && bench::BattleArena::MidFight(*battle)) return false;
            battle = arena->Start(7);
            return true;
        };
        break;
    }
    }
    if (!stage.renderer)
        stage.renderer = std::make_unique<engine::FrameRenderer>(std::make_shared<content::art::CairoTextRasterizer>());
    loaded = which;
    return stage;
}

// What the window shows now, after the frames measured (each drawing only
// what changed), written to WOBBLE_BENCH_SHOTS/<scene>.png, beside the same
// frame drawn whole by the software canvas (<scene>_canvas.png).
void WriteShots(SDL_Renderer* ren, Stage& s, int which) {
    const char* dir = std::getenv("WOBBLE_BENCH_SHOTS");
    if (!dir) return;
    std::string name = std::string(dir) + "/" + SceneLabel(which);
    for (char& c : name)
        if (c == ' ' || c == ',') c = '_';
    engine::Bitmap shot(kW, kH);
    if (SDL_RenderReadPixels(ren, nullptr, SDL_PIXELFORMAT_RGBA32, shot.pixels.data(), kW * 4) == 0)
        engine::WritePng(name + ".png", shot);
    s.renderer->Render(s.canvas);
    engine::WritePng(name + "_canvas.png", s.canvas.Target());
}

bool Ready(benchmark::State& state, Stage& s, Window& w) {
    if (!s.ok) state.SkipWithError("the scene did not load");
    else if (!w.backend) state.SkipWithError(SDL_GetError());
    else return true;
    return false;
}

// Recording the list alone.
void BM_WindowFrameRecord(benchmark::State& state) {
    Stage& s = SharedStage(int(state.range(0)));
    if (!s.ok) return state.SkipWithError("the scene did not load");
    for (auto _ : state) {
        s.renderer->Build(s.list, kW, kH);
        benchmark::DoNotOptimize(s.list.Commands().data());
    }
    state.counters["commands"] = double(s.list.Commands().size());
    state.SetLabel(SceneLabel(int(state.range(0))));
}

// The window's frame: record, send to the renderer, present. Arg 1: the
// whole window drawn every frame (as after an expose, or on a renderer
// whose back buffer is new each frame) instead of only what changed.
// Counters split the frame: recording, the backend's own work (planning,
// resampling, queuing, and on the software renderer SDL drawing what lies
// under each moving picture before it is sampled straight into the window)
// and SDL drawing the rest of the queue at present.
void BM_WindowFrame(benchmark::State& state) {
    Stage& s = SharedStage(int(state.range(0)));
    Window& w = SharedWindow();
    if (!Ready(state, s, w)) return;
    const bool whole = state.range(1) != 0;
    const int which = int(state.range(0));
    auto warm = [&] {
        s.renderer->Build(s.list, kW, kH);
        w.backend->Draw(s.list);  // first sight of every picture: uploads
        SDL_RenderPresent(w.ren);
    };
    warm();
    const uint64_t uploads = w.backend->uploads(), resamples = w.backend->resamples(), drawn = w.backend->drawnPixels();
    const uint64_t direct = w.backend->directDraws(), takenBack = w.backend->takenBackPixels();
    using Clock = std::chrono::steady_clock;
    double record = 0, backend = 0, present = 0;
    int frame = 0;
    uint64_t remade = 0;  // uploads of scenes made anew, not counted per frame
    for (auto _ : state) {
        state.PauseTiming();
        if (s.before(frame++)) {
            const uint64_t before = w.backend->uploads();
            warm();
            remade += w.backend->uploads() - before;
        }
        engine::World::Get().Step(bench::kDt);  // animate, so the frame is a real one
        if (whole) w.backend->Invalidate();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        s.renderer->Build(s.list, kW, kH);
        const auto t1 = Clock::now();
        w.backend->Draw(s.list);
        const auto t2 = Clock::now();
        SDL_RenderPresent(w.ren);
        const auto t3 = Clock::now();
        record += std::chrono::duration<double, std::milli>(t1 - t0).count();
        backend += std::chrono::duration<double, std::milli>(t2 - t1).count();
        present += std::chrono::duration<double, std::milli>(t3 - t2).count();
    }
    if (!whole) WriteShots(w.ren, s, which);
    auto perFrame = [](double v) { return benchmark::Counter(v, benchmark::Counter::kAvgIterations); };
    state.counters["uploads_per_frame"] = perFrame(double(w.backend->uploads() - uploads - remade));
    state.counters["resamples_per_frame"] = perFrame(double(w.backend->resamples() - resamples));
    state.counters["drawn_px_per_frame"] = perFrame(double(w.backend->drawnPixels() - drawn));
    state.counters["straight_per_frame"] = perFrame(double(w.backend->directDraws() - direct));
    state.counters["taken_back_px_per_frame"] = perFrame(double(w.backend->takenBackPixels() - takenBack));
    state.counters["held_copies_mb"] = double(w.backend->heldCopyBytes()) / double(1 << 20);
    state.counters["record_ms"] = perFrame(record);
    state.counters["backend_ms"] = perFrame(backend);
    state.counters["sdl_present_ms"] = perFrame(present);
    state.counters["budget_ms"] = 2.0;
    state.SetLabel(std::string(SceneLabel(which)) + (whole ? ", whole window, " : ", ") + w.name);
}

// The old window frame: the whole frame drawn in software, uploaded, shown.
void BM_WindowFrameSoftwareUpload(benchmark::State& state) {
    Stage& s = SharedStage(int(state.range(0)));
    Window& w = SharedWindow();
    if (!Ready(state, s, w)) return;
    for (auto _ : state) {
        s.renderer->Render(s.canvas);
        SDL_UpdateTexture(w.frameTexture, nullptr, s.canvas.Target().pixels.data(), kW * 4);
        SDL_RenderCopy(w.ren, w.frameTexture, nullptr, nullptr);
        SDL_RenderPresent(w.ren);
    }
    state.SetLabel(std::string(SceneLabel(int(state.range(0)))) + ", baseline, " + w.name);
}

// Grouped by scene, so each scene loads once.
BENCHMARK(BM_WindowFrameRecord)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrame)->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameSoftwareUpload)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameRecord)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrame)->Args({1, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameSoftwareUpload)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrame)->Args({kMixbeat, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameSoftwareUpload)->Arg(kMixbeat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrame)->Args({kPartyStanding, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameSoftwareUpload)->Arg(kPartyStanding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrame)->Args({kPartyDragged, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameSoftwareUpload)->Arg(kPartyDragged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrame)->Args({kBattle, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameSoftwareUpload)->Arg(kBattle)->Unit(benchmark::kMillisecond);

}  // namespace
