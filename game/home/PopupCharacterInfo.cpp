/*
 * Builds rows from the map screen's placed list and keeps the rows, that list, the map's count and
 * the save in step when a monster is deleted. Showing the popup rebuilds the rows and switches map
 * input off; hiding it switches input back on. currentItem holds at most one selected row, while
 * the teaching hand moves from its select step to its delete step by switching its objects on and
 * off.
 */
#include "game/home/PopupCharacterInfo.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/builder/IPartyMapScreen.h"
#include "game/core/Find.h"
#include "game/core/PanelPop.h"
#include "game/core/Plug.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"

namespace {
bool Shown(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }
void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (auto* p = o.Get()) p->SetActive(on);
}
bool TutorialDone() {
    DataUser* u = FindUser();
    return u && u->GetTutorial(EventID::TutorialDelete);
}
void SetTutorialDone() {
    if (DataUser* u = FindUser()) u->SetTutorial(EventID::TutorialDelete, true);
}
}  // namespace

void PopupCharacterInfo::OnShow() {
    if (IPartyMapScreen* map = Plug<IPartyMapScreen>::Get()) map->SetInputActive(false);
    UpdateItem();
    Show(goTmpEmpty, listItems.empty());
    PopupBase::OnShow();
    collection::PopIn(tfPanel ? &tfPanel->transform() : nullptr, restScale_, popTween_);
    // Needs the rows built above: with nothing to delete, the hand stays hidden.
    Show(goHand, !TutorialDone() && !listItems.empty());
}

void PopupCharacterInfo::OnHide() {
    PopupBase::OnHide();
    if (IPartyMapScreen* map = Plug<IPartyMapScreen>::Get()) map->SetInputActive(true);
    Show(goHand, false);
    // Puts the hand back to its select step, so the next opening does not start at the delete
    // step.
    Show(goHandSelect, true);
    Show(goHandDelete, false);
    Show(goTmpDelete, false);
}

void PopupCharacterInfo::OnButtonCloseClicked() { OnHide(); }

void PopupCharacterInfo::UpdateItem() {
    currentItem.Reset();
    listItems.clear();
    engine::RectTransform* content = tfContent.Get();
    if (!content) return;
    // Destroying a child at once changes the child list, so the pointers are copied before the
    // loop.
    std::vector<engine::Object*> old;
    for (const auto& c : content->gameObject()->children()) old.push_back(c.get());
    for (engine::Object* c : old) engine::DestroyImmediate(c);
    IPartyMapScreen* map = Plug<IPartyMapScreen>::Get();
    std::vector<StructCharacterData>* placed = map ? map->StructCharacters() : nullptr;
    if (!placed) return;
    const engine::Prefab tmpl = itemCollection ? itemCollection : ItemCollection::DefaultTemplate();
    for (const StructCharacterData& s : *placed) {
        ItemCollection* row = engine::Instantiate<ItemCollection>(tmpl, content->gameObject());
        if (!row) continue;
        row->owner = this;
        row->SetData(s);
        listItems.push_back(row);
    }
}

void PopupCharacterInfo::OnSelectItem(ItemCollection* item) {
    if (TutorialDone()) {
        Show(goHand, false);
        return;
    }
    // Only the first row, chosen while the hand shows, advances the lesson. It is saved as done
    // here already, but the hand stays on to point at deletion; a further selection takes the
    // early return above and hides it.
    if (!listItems.empty() && listItems.front().Get() == item && Shown(goHand)) {
        SetTutorialDone();
        Show(goHandSelect, false);
        Show(goHandDelete, true);
        Show(goTmpDelete, true);
    }
}

void PopupCharacterInfo::AssginButton(ItemCollection* item) {
    if (ItemCollection* cur = currentItem.Get()) {
        cur->SelectItem(false);
        // Choosing the selected row again only clears the selection; a different row replaces it.
        if (cur == item) {
            currentItem.Reset();
            return;
        }
    }
    currentItem = item;
    if (item) item->SelectItem(true);
}

void PopupCharacterInfo::OnDeleteSelected() {
    if (Shown(goHand)) {
        SetTutorialDone();
        Show(goHand, false);
    }
}

void PopupCharacterInfo::DeleteCharacter(const CharacterSaveData& data, engine::Ref<engine::Object> model) {
    // Monsters are matched by the address of their characterData, not by comparing its contents.
    const CharacterData* who = data.characterData.get();
    auto row = std::find_if(listItems.begin(), listItems.end(), [who](const engine::Ref<ItemCollection>& r) {
        return r && r->structChar.data.characterData.get() == who;
    });
    if (row != listItems.end()) {
        ItemCollection* gone = row->Get();
        if (currentItem.Get() == gone) currentItem.Reset();
        listItems.erase(row);
        engine::Destroy(gone->gameObject());
    }
    IPartyMapScreen* map = Plug<IPartyMapScreen>::Get();
    if (std::vector<StructCharacterData>* placed = map ? map->StructCharacters() : nullptr) {
        auto it = std::find_if(placed->begin(), placed->end(), [who](const StructCharacterData& s) {
            return s.data.characterData.get() == who;
        });
        if (it != placed->end()) {
            placed->erase(it);
            // The entry must be gone from the list before this call: the map screen sums the
            // party's worth and refreshes the leaderboard from that list inside it.
            map->AddCurrentCharacterCount(-1);
        }
    }
    if (engine::Object* m = model.Get()) engine::Destroy(m);
    if (DataUser* u = FindUser()) u->DeleteCharacterSaveData(data);
    Show(goTmpEmpty, listItems.empty());
}
