// bench-links: wobble_content wobble_game wobble_platform wobble_engine wobble_art wobble_sounds wobble_skeletons
// One frame of the party map headless (no picture drawn): N placed monsters
// dancing with their money tags while the camera pans, after the map has
// loaded and its opening zoom is over. 25 is a full map; 100 and 400 show
// how the cost grows, which must stay linear in the monsters. The baseline
// is the same map and pan with no monster on it; "us_per_monster" is the
// frame's cost above that baseline, per monster.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "content/art/Art.h"
#include "content/scenes/SceneList.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/EngineHooks.h"
#include "game/core/Find.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataUser.h"
#include "game/home/CameraController.h"

namespace {

bool Ready() {
    static const bool ok = [] {
        content::RegisterArt(engine::SpriteRegistry::Global());
        std::string error;
        return CatalogueLoader::LoadDefault(error) && content::RegisterScenes(error);
    }();
    return ok;
}

void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(1.0f / 60);
}

// The map with `count` monsters placed on a grid over the centre area.
bool OpenMap(int count) {
    if (!Ready()) return false;
    engine::Prefs::UseInMemory();
    engine::World::Reset();
    engine::InstallEngineHooks();
    engine::World::Get().AddHook(engine::FramePhase::EndOfFrame,
                                 [] { engine::Mixer::Shared()->Advance(engine::Time::deltaTime()); });
    engine::SceneManager::LoadScene("Party");
    Steps(3);
    DataUser* u = FindUser();
    if (!u || u->GetCharacterSaveData().empty()) return false;
    const CharacterSaveData model = u->GetCharacterSaveData().front();
    u->GetCharacterSaveData().clear();
    for (int i = 0; i < count; ++i) {
        CharacterSaveData c = model;
        c.characterData = std::make_shared<CharacterData>(*model.characterData);
        c.characterState = CharacterState::place;
        c.worldPos = {-4.5f + 0.45f * static_cast<float>(i % 21), -3.5f + 0.4f * static_cast<float>((i / 21) % 21), 0};
        c.money = 100;
        u->AddCharacterSaveData(c);
    }
    engine::SceneManager::LoadScene("Party");
    Steps(count + 300);  // one record a frame, then the opening zoom
    return Find<CameraController>() != nullptr;
}

void Pan(int frame) {
    if (CameraController* cam = Find<CameraController>()) cam->DragMoveCamera({(frame / 60) % 2 ? 6.0f : -6.0f, 0});
}

double FrameMicros(benchmark::State& state) {
    int frame = 0;
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Pan(frame++);
        engine::World::Get().Step(1.0f / 60);
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    return frames ? total / static_cast<double>(frames) : 0;
}

double g_emptyMicros = 0;

void BM_PartyFrameEmpty(benchmark::State& state) {
    if (!OpenMap(0)) {
        state.SkipWithError("the party map did not load");
        return;
    }
    g_emptyMicros = FrameMicros(state);
    engine::World::Reset();
}
BENCHMARK(BM_PartyFrameEmpty)->Unit(benchmark::kMicrosecond);

void BM_PartyFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    if (!OpenMap(count)) {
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
