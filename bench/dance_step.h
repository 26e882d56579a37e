// The step-by-step build scene walked to its dance step with a dance
// playing: the build scene's busiest frame, shared by the frame benchmarks.
#pragma once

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

namespace bench {

inline constexpr float kDt = 1.0f / 60;

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(kDt);
}

// The scene loaded and walked to the dance step with a dance playing.
inline ScreenInGame* ReachDanceStep() {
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

}  // namespace bench
