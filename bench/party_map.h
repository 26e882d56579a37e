// The party map with placed monsters dancing on it, after its opening zoom,
// and the camera pan a player's drag gives it, shared by the frame
// benchmarks.
#pragma once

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

namespace bench {

// Crowd: a tight grid over the centre area, 21 to a row (how the frame's
// cost grows with the monsters). Spread: as a player's full map shows them,
// every area bought and the monsters five by five across the whole map
// (the view shows about three columns of them).
enum class PartyLayout { Crowd, Spread };

// The map with `count` monsters placed on it; false when it did not load.
inline bool OpenPartyMap(int count, PartyLayout layout = PartyLayout::Crowd) {
    static const bool registered = [] {
        content::RegisterArt(engine::SpriteRegistry::Global());
        std::string error;
        return CatalogueLoader::LoadDefault(error) && content::RegisterScenes(error);
    }();
    if (!registered) return false;
    auto step = [](int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Step(1.0f / 60);
    };
    engine::Prefs::UseInMemory();
    engine::World::Reset();
    engine::InstallEngineHooks();
    engine::World::Get().AddHook(engine::FramePhase::EndOfFrame,
                                 [] { engine::Mixer::Shared()->Advance(engine::Time::deltaTime()); });
    engine::SceneManager::LoadScene("Party");
    step(3);
    DataUser* u = FindUser();
    if (!u || u->GetCharacterSaveData().empty()) return false;
    const CharacterSaveData model = u->GetCharacterSaveData().front();
    u->GetCharacterSaveData().clear();
    if (layout == PartyLayout::Spread)
        for (int area = 1; area <= 8; ++area)
            if (!u->IsUnlockMap(static_cast<map>(area))) u->UnlockMap(static_cast<map>(area));
    for (int i = 0; i < count; ++i) {
        CharacterSaveData c = model;
        c.characterData = std::make_shared<CharacterData>(*model.characterData);
        c.characterState = CharacterState::place;
        const float col = static_cast<float>(i % (layout == PartyLayout::Spread ? 5 : 21));
        const float row = static_cast<float>(i / (layout == PartyLayout::Spread ? 5 : 21) % 21);
        if (layout == PartyLayout::Spread)
            c.worldPos = {-4.0f + 2.0f * col, -4.4f + 2.2f * row, 0};
        else
            c.worldPos = {-4.5f + 0.45f * col, -3.5f + 0.4f * row, 0};
        c.money = 100;
        u->AddCharacterSaveData(c);
    }
    engine::SceneManager::LoadScene("Party");
    step(count + 300);  // one record a frame, then the opening zoom
    return Find<CameraController>() != nullptr;
}

// One frame's drag of the camera: a second one way, a second back.
inline void PanPartyMap(int frame) {
    if (CameraController* cam = Find<CameraController>()) cam->DragMoveCamera({(frame / 60) % 2 ? 6.0f : -6.0f, 0});
}

}  // namespace bench
