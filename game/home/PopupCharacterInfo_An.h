// The collection popup: every saved monster, cards and placed ones alike,
// as framed cards with their money. It only shows them.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PopupBase.h"
#include "game/home/ItemCollection_An.h"

class PopupCharacterInfo_An : public PopupBase {
public:
    engine::Ref<engine::RectTransform> tfContent;
    engine::Prefab itemCollection;  // the built-in card when empty
    engine::Ref<engine::RectTransform> tfPanel;
    std::vector<engine::Ref<ItemCollection_An>> listItems;

    void OnShow() override;
    void OnHide() override;
    void OnButtonCloseClicked();
    void UpdateItem();

private:
    engine::Tween popTween_;
    float restScale_ = -1;  // the panel's own scale, read once
};
