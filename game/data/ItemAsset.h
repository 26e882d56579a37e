// The catalogue of one item step: eyes, mouth or accessory.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/data/BaseCharacterContent.h"
#include "game/data/GameAsset.h"
#include "game/data/step.h"

struct ItemContent : BaseCharacterContent {
    engine::Vec3 spawnPosition;  // where the part first lands on the monster
};

class ItemAsset : public GameAsset {
public:
    step itemType = step::eyes;
    std::vector<ItemContent> contents;
    std::vector<engine::SpriteRef> AddingSprites;  // authoring input
    int FirstIndex = 41;

    void UpdateSprite();
    void RandomList(engine::Random& rng);
};
