// The battle mid-fight: seven generated fighters a side in the turn phase,
// every wave of notes out, shared by the frame benchmarks.
#pragma once

#include <cstdint>
#include <string>

#include "content/art/Art.h"
#include "content/scenes/SceneList.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/EngineHooks.h"
#include "game/battle/Battle.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/GameRandom.h"

namespace bench {

struct BattleArena {
    bool ok = false;
    BattleArena() {
        content::RegisterArt(engine::SpriteRegistry::Global());
        std::string error;
        if (!CatalogueLoader::LoadDefault(error) || !content::RegisterScenes(error)) return;
        engine::Prefs::UseInMemory();
        engine::World::Reset();
        engine::InstallEngineHooks();
        engine::World::Get().AddHook(engine::FramePhase::EndOfFrame,
                                     [] { engine::Mixer::Shared()->Advance(engine::Time::unscaledDeltaTime()); });
        ok = true;
    }
    // A new battle (no stage monsters); every wave is out once the turns
    // have begun. Null when it did not start.
    Battle* Start(uint64_t seed) {
        GameRandom::Seed(seed);
        engine::SceneManager::LoadScene("Battle");
        Step(2);
        auto* battle = engine::FindObjectOfType<Battle>();
        if (!battle) return nullptr;
        Step(60 * 3);
        return battle->_isStartBattle ? battle : nullptr;
    }
    // Near its end a battle leaves the turn phase.
    static bool MidFight(const Battle& battle) { return battle.elapsedTime < 14 && !battle.IsEnded(); }
    static void Step(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Step(1.0f / 60);
    }
};

}  // namespace bench
