// The small monster figure (CharacterHeadCard) as the slots and the battle
// use it: the four rigs and the face pictures, feet at the parent's pivot.
#pragma once

namespace engine {
class Object;
}
class CharacterHeadCard;

namespace content {

// Height of the figure from its feet to the top of a tall hat, figure units.
inline constexpr float kHeadCardHeight = 1230;

CharacterHeadCard* BuildHeadCardFigure(engine::Object* parent, float scale);

}  // namespace content
