// One row of the character info popup: a placed monster's card that can be
// selected (it grows) and then deleted through its delete button.
#pragma once

#include "game/core/PyloButton.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/CharacterSaveData.h"
#include "game/data/StructCharacterData.h"
#include "game/home/CharacterCard.h"

class PopupCharacterInfo;

class ItemCollection : public engine::Component {
public:
    engine::Ref<engine::RectTransform> tfCard;
    engine::Ref<CharacterCard> characterCard;
    engine::Ref<engine::Text> tmpMoney;
    engine::Ref<Pylo::Runtime::PyloButton> btnDelete;
    StructCharacterData structChar;
    engine::Ref<PopupCharacterInfo> owner;  // the popup that made the row

    static constexpr float kSelectSeconds = 0.35f;
    static constexpr float kWidth = 300, kHeight = 400;

    void SetData(const StructCharacterData& item);
    void SetData(const CharacterSaveData& item);
    void SelectItem(bool isActive);
    void OnSelectItemClick();
    void OnButtonDeleteClick();

    // Row with a tap area over the card and a red delete button on its corner.
    static engine::Prefab DefaultTemplate();

    void OnDestroy() override;

private:
    engine::Tween scaleTween_;
};
