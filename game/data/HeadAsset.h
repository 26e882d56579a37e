// The head catalogue.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/BaseCharacterContent.h"
#include "game/data/GameAsset.h"
#include "game/data/step.h"

struct HeadContent : BaseCharacterContent {
    engine::SpriteRef headTexture;
    int idHead = 0;  // skin of the head skeleton
};

class HeadAsset : public GameAsset {
public:
    step itemType = step::head;
    std::vector<HeadContent> contents;
    std::vector<engine::SpriteRef> AddingSprites;  // authoring input
    int FirstIndex = 41;

    // The entry's texture, or null when index is past the end.
    const engine::SpriteRef* GetHead(int index) const;
    // The entry's price, or 0 when index is past the end.
    float GetCoinValue(int index) const;

    // Authoring commands.
    void UpdateSprite();
    void RandomList(engine::Random& rng);
    // Sets every idHead from the number that ends its item picture's name
    // ("head/12" -> 12); false with the reason when a name has no number.
    bool ValidateHeads(std::string* error = nullptr);
};
