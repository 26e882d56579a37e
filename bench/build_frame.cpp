// One frame of the step-by-step build scene during the dance step: the
// monster dancing (skeletons, clip loop), the dance picker shown, emotes,
// tweens and pointer routing; headless, CPU only. The counter "budget_ms"
// is the 60 fps budget beside the measured time per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "content/art/Art.h"
#include "content/scenes/MixMonsterNormal.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/tween/Tweens.h"
#include "game/builder/GameManager.h"
#include "game/builder/ItemIcon.h"
#include "game/builder/ScreenInGame.h"
#include "game/data/CatalogueLoader.h"

namespace {

constexpr float kDt = 1.0f / 60;

void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(kDt);
}

// The scene loaded and walked to the dance step with a dance playing.
ScreenInGame* ReachDanceStep() {
    static bool once = [] {
        content::RegisterArt(engine::SpriteRegistry::Global());
        std::string error;
        CatalogueLoader::LoadDefault(error);
        engine::SceneManager::Register("MixMonsterNormal", content::BuildMixMonsterNormal);
        return true;
    }();
    (void)once;
    engine::World::Reset();
    engine::Tweens::Reset();
    engine::Prefs::UseInMemory();
    engine::InstallEngineHooks();
    engine::SceneManager::LoadScene("MixMonsterNormal");
    Frames(90);
    auto* screen = engine::FindObjectOfType<ScreenInGame>(true);
    if (!screen) return nullptr;
    const int picks[] = {2, 3, 4, 1, 3};
    for (int p : picks) {
        screen->CurrentStep()->itemIcons.at(p)->OnButtonSelectClick();
        Frames(30);
        screen->OnButtonNextClick();
        Frames(60);
    }
    screen->CurrentStep()->itemIcons.at(2)->OnButtonSelectClick();
    Frames(60);
    return screen;
}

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

}  // namespace
