// Makes the level of a level number from the map's level templates.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/builder/Level.h"
#include "game/data/LevelAsset.h"

class LevelController : public engine::Component {
public:
    LevelAsset currentMapAsset;
    engine::Ref<Level> level;

    // Destroys the current level and spawns the template of levelId; a
    // number without template leaves no level.
    void OnLevelLoad(int levelId);
    void OnLevelStart() {}
};
