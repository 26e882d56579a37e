// The card layout the collection rows share when a scene brings no
// template: a rarity frame, the monster picture inside it and the money on a
// dark pill at the bottom.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/home/CharacterCard.h"

namespace collection {

struct CardParts {
    engine::Object* root = nullptr;
    engine::RectTransform* tfCard = nullptr;
    CharacterCard* card = nullptr;
    engine::Text* money = nullptr;
};

CardParts BuildCard(const std::string& name, engine::Object* parent, engine::Vec2 size);
// "ui/card_frame_{1..5}" for a rarity (clamped).
std::string FrameSprite(int rarity);
// A white bold label with the house outline.
engine::Text* MakeLabel(const std::string& name, engine::Object* parent, const std::string& text, float size,
                        engine::Vec2 pos, engine::Vec2 box);

}  // namespace collection
