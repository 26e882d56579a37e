// A placed monster and the scene object showing it on the party map.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/data/CharacterSaveData.h"

struct StructCharacterData {
    CharacterSaveData data;
    engine::Ref<engine::Object> goCharacter;
};
