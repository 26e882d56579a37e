// bench-links: wobble_content wobble_game wobble_platform wobble_engine wobble_art wobble_sounds wobble_skeletons
// One frame of the Gallery stage (eighteen monsters of four rigs each, their
// cards and labels) rendered in software at 1080x1920, with the scene
// loaded and warmed up; and the frame step alone (rigs, followers, layout).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/art/Art.h"
#include "content/art/CairoText.h"
#include "content/scenes/SceneList.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/EngineHooks.h"
#include "game/data/CatalogueLoader.h"

namespace {

struct Gallery {
    std::unique_ptr<engine::FrameRenderer> renderer;
    std::unique_ptr<engine::Canvas> canvas;
    bool ok = false;
    Gallery() {
        content::RegisterArt(engine::SpriteRegistry::Global());
        std::string error;
        if (!CatalogueLoader::LoadDefault(error) || !content::RegisterScenes(error)) return;
        engine::World::Reset();
        engine::InstallEngineHooks();
        engine::World::Get().AddHook(engine::FramePhase::EndOfFrame,
                                     [] { engine::Mixer::Shared()->Advance(engine::Time::deltaTime()); });
        engine::SceneManager::LoadScene("Gallery");
        renderer = std::make_unique<engine::FrameRenderer>(std::make_shared<content::art::CairoTextRasterizer>());
        canvas = std::make_unique<engine::Canvas>(1080, 1920);
        // Warm up: every picture drawn once, labels cached, dances running.
        for (int i = 0; i < 10; ++i) engine::World::Get().Step(1.0f / 60);
        renderer->Render(*canvas);
        ok = true;
    }
};

Gallery& Shared() {
    static Gallery g;
    return g;
}

void BM_GalleryFrame(benchmark::State& state) {
    Gallery& g = Shared();
    if (!g.ok) {
        state.SkipWithError("the Gallery did not load");
        return;
    }
    for (auto _ : state) {
        engine::World::Get().Step(1.0f / 60);
        g.renderer->Render(*g.canvas);
        benchmark::DoNotOptimize(g.canvas->Target().pixels.data());
    }
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

void BM_GalleryStepOnly(benchmark::State& state) {
    Gallery& g = Shared();
    if (!g.ok) {
        state.SkipWithError("the Gallery did not load");
        return;
    }
    for (auto _ : state) engine::World::Get().Step(1.0f / 60);
}
BENCHMARK(BM_GalleryStepOnly)->Unit(benchmark::kMillisecond);

}  // namespace
