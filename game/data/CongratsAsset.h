// Congratulation pictures and effects; a pick combines one of each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/serial/SpriteRef.h"
#include "game/data/GameAsset.h"
#include "game/data/GameRandom.h"

struct CongratsContent {
    engine::SpriteRef sprite;
    std::string goFx;  // effect object template name
};

class CongratsAsset : public GameAsset {
public:
    std::vector<engine::SpriteRef> contents;
    std::vector<std::string> gos;  // effect object template names

    // A new pick with a random picture and an independent random effect;
    // an empty list gives an empty field rather than a bad index.
    std::unique_ptr<CongratsContent> GetRandom() const {
        auto c = std::make_unique<CongratsContent>();
        if (!contents.empty()) c->sprite = contents[GameRandom::Index(static_cast<int>(contents.size()))];
        if (!gos.empty()) c->goFx = gos[GameRandom::Index(static_cast<int>(gos.size()))];
        return c;
    }
};
