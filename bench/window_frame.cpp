// bench-links: wobble_app wobble_content wobble_game wobble_platform wobble_engine wobble_art wobble_sounds wobble_skeletons
// The window's frame at 1080x1920 on the busiest scenes (the build scene's
// dance step, the Gallery stage): recording the draw list and sending it
// through SDL's renderer, against the old way of drawing the whole frame in
// software and uploading it as one texture every frame. The game's own step
// is not counted (bench_build_frame measures it).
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
#include <memory>

#include "app/SdlDrawBackend.h"
#include "bench/dance_step.h"
#include "content/art/Art.h"
#include "content/art/CairoText.h"
#include "content/scenes/SceneList.h"
#include "engine/gfx/Canvas.h"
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

struct Stage {
    std::unique_ptr<engine::FrameRenderer> renderer;
    engine::FrameDrawList list;
    engine::Canvas canvas{kW, kH};
    bool ok = false;
};

// Loads a scene (0: build scene at the dance step, 1: Gallery) and warms it up.
Stage& SharedStage(int which) {
    static int loaded = -1;
    static Stage stage;
    if (loaded == which) return stage;
    stage.ok = false;
    if (which == 0) {
        ScreenInGame* screen = bench::ReachDanceStep();
        stage.ok = screen && screen->_isInStepDance;
    } else {
        // Its pictures and catalogues as the game has them, whichever scene
        // was measured first (without them the stage is empty white boxes).
        content::RegisterArt(engine::SpriteRegistry::Global());
        std::string error;
        const bool loaded = CatalogueLoader::LoadDefault(error) && content::RegisterScenes(error);
        engine::World::Reset();
        engine::InstallEngineHooks();
        engine::SceneManager::LoadScene("Gallery");
        bench::Frames(10);
        stage.ok = loaded && engine::SceneManager::ActiveSceneName() == "Gallery";
    }
    if (!stage.renderer)
        stage.renderer = std::make_unique<engine::FrameRenderer>(std::make_shared<content::art::CairoTextRasterizer>());
    loaded = which;
    return stage;
}

const char* SceneLabel(int which) { return which == 0 ? "dance step" : "gallery"; }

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
    s.renderer->Build(s.list, kW, kH);
    w.backend->Draw(s.list);  // first sight of every picture: uploads
    SDL_RenderPresent(w.ren);
    const uint64_t uploads = w.backend->uploads(), resamples = w.backend->resamples(), drawn = w.backend->drawnPixels();
    const uint64_t direct = w.backend->directDraws();
    using Clock = std::chrono::steady_clock;
    double record = 0, backend = 0, present = 0;
    for (auto _ : state) {
        state.PauseTiming();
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
    auto perFrame = [](double v) { return benchmark::Counter(v, benchmark::Counter::kAvgIterations); };
    state.counters["uploads_per_frame"] = perFrame(double(w.backend->uploads() - uploads));
    state.counters["resamples_per_frame"] = perFrame(double(w.backend->resamples() - resamples));
    state.counters["drawn_px_per_frame"] = perFrame(double(w.backend->drawnPixels() - drawn));
    state.counters["straight_per_frame"] = perFrame(double(w.backend->directDraws() - direct));
    state.counters["held_copies_mb"] = double(w.backend->heldCopyBytes()) / double(1 << 20);
    state.counters["record_ms"] = perFrame(record);
    state.counters["backend_ms"] = perFrame(backend);
    state.counters["sdl_present_ms"] = perFrame(present);
    state.counters["budget_ms"] = 2.0;
    state.SetLabel(std::string(SceneLabel(int(state.range(0)))) + (whole ? ", whole window, " : ", ") + w.name);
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

}  // namespace
