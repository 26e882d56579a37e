// One monster of the player with its state on the party map.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "game/data/CharacterData.h"
#include "game/data/CharacterState.h"

struct CharacterSaveData {
    // A party of hundreds is saved after every change: each monster's text is
    // kept and written again only when the monster changed.
    static constexpr bool kKeepStoredText = true;

    CharacterState characterState = CharacterState::card;
    engine::Vec3 worldPos;  // meaningful when placed
    float money = 0;
    // Shared so callers can hand the same record object back: the party
    // operations match monsters by this object's identity.
    std::shared_ptr<CharacterData> characterData = std::make_shared<CharacterData>();

    template <class V>
    void Fields(V& v) {
        v("characterState", characterState);
        v("worldPos", worldPos);
        v("money", money);
        v("characterData", characterData);
    }
};
