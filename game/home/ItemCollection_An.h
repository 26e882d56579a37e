// One card of the collection popup: the monster's picture and its money.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CharacterSaveData.h"
#include "game/home/CharacterCard.h"

class ItemCollection_An : public engine::Component {
public:
    engine::Ref<engine::RectTransform> tfCard;
    engine::Ref<CharacterCard> characterCard;
    engine::Ref<engine::Text> tmpMoney;

    void SetData(const CharacterSaveData& item);

    // Card size of the built-in template.
    static constexpr float kWidth = 300, kHeight = 400;
    // A framed card with the picture and a money label underneath, used when
    // a scene gives no template of its own.
    static engine::Prefab DefaultTemplate();
};
