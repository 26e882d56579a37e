// Makes party-map models from saved monsters.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/data/CharacterSaveData.h"

class BuildCharacter : public engine::Component {
public:
    engine::Prefab model;  // carries a ModelController

    // A new model of item under this component (the caller places it); null
    // without a template or when the record's model cannot be built.
    engine::Object* Build(const CharacterSaveData& item);
};
