/*
 * Fills a panel with cards made from the saved monster records, rebuilt from the user data at each
 * showing. Hiding only runs the base behaviour, and neither map input nor saved data is changed
 * here.
 */
#include "game/home/PopupCharacterInfo_An.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Find.h"
#include "game/core/PanelPop.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"

void PopupCharacterInfo_An::OnShow() {
    UpdateItem();
    // Base show first so the panel is visible for the pop-in.
    PopupBase::OnShow();
    collection::PopIn(tfPanel ? &tfPanel->transform() : nullptr, restScale_, popTween_);
}

void PopupCharacterInfo_An::OnHide() { PopupBase::OnHide(); }

void PopupCharacterInfo_An::OnButtonCloseClicked() { OnHide(); }

void PopupCharacterInfo_An::UpdateItem() {
    engine::RectTransform* content = tfContent.Get();
    if (!content) return;
    // At once, so the new cards are numbered from 0 again.
    std::vector<engine::Object*> old;
    // The loop below removes children from this list, so it works from a copy of the pointers.
    for (const auto& c : content->gameObject()->children()) old.push_back(c.get());
    for (engine::Object* c : old) engine::DestroyImmediate(c);
    // Cleared before the user is looked up, so without user data the popup ends up empty instead
    // of holding references to destroyed cards.
    listItems.clear();
    DataUser* user = FindUser();
    if (!user) return;
    auto& records = user->GetCharacterSaveData();
    engine::Log::Info(std::to_string(records.size()));
    const engine::Prefab tmpl = itemCollection ? itemCollection : ItemCollection_An::DefaultTemplate();
    for (const CharacterSaveData& r : records) {
        ItemCollection_An* row = engine::Instantiate<ItemCollection_An>(tmpl, content->gameObject());
        if (!row) continue;
        row->SetData(r);
        listItems.push_back(row);
    }
}
