// The character info popup of the party map: the placed monsters as rows;
// one can be selected and deleted after a confirmation. A hand teaches the
// deletion once.
//
// The map side (its placed list, its monster count and its touch input) is
// the party map screen's (IPartyMapScreen); without one the popup lists
// nothing and touches nothing on the map.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PopupBase.h"
#include "game/data/StructCharacterData.h"
#include "game/home/ItemCollection.h"

class PopupCharacterInfo : public PopupBase {
public:
    engine::Ref<engine::RectTransform> tfContent;
    engine::Prefab itemCollection;  // the built-in row when empty
    engine::Ref<engine::RectTransform> tfPanel;
    std::vector<engine::Ref<ItemCollection>> listItems;
    engine::Ref<ItemCollection> currentItem;
    engine::Ref<engine::Object> goHand, goHandSelect, goHandDelete, goTmpDelete;
    engine::Ref<engine::Object> goTmpEmpty;  // said while no monster is at the party

    void OnShow() override;
    void OnHide() override;
    void OnButtonCloseClicked();
    void UpdateItem();
    void AssginButton(ItemCollection* item);
    void OnSelectItem(ItemCollection* item);
    void OnDeleteSelected();
    // Removes the row, the map model and the saved record of this monster.
    // The row is found by the record, not by the selection: the selection may
    // have moved to another row while the question was open.
    void DeleteCharacter(const CharacterSaveData& data, engine::Ref<engine::Object> model);

private:
    engine::Tween popTween_;
    float restScale_ = -1;
};
