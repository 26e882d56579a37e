/*
 * DefaultTemplate builds the card and wires its two buttons to the row, and SetData fills it from
 * a placed or a saved monster. A tap on the card goes to the owner popup, which receives the row
 * through OnSelectItem and AssginButton. SelectItem plays the selected look and switches the
 * delete button. That button informs the owner first and then opens PopupDeleteCharacter with the
 * data kept in structChar.
 */
#include "game/home/ItemCollection.h"

#include "game/core/PyloButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/data/MoneyText.h"
#include "game/core/UIManager.h"
#include "game/home/CollectionParts.h"
#include "game/home/PopupCharacterInfo.h"
#include "game/home/PopupDeleteCharacter.h"

void ItemCollection::SetData(const StructCharacterData& item) {
    // Kept whole because the delete dialog later needs both the saved data and the placed object.
    structChar = item;
    if (auto* c = characterCard.Get()) c->SetData(item.data.characterData.get());
    if (auto* b = btnDelete.Get()) b->gameObject()->SetActive(false);
    if (auto* t = tmpMoney.Get()) t->SetText(MoneyText(item.data.money));
    // The frame follows the monster's rarity; without character data the card keeps the sprite it
    // had.
    if (auto* f = tfCard.Get())
        if (auto* img = f->gameObject()->GetComponent<engine::Image>(); img && item.data.characterData)
            img->SetSprite(collection::FrameSprite(item.data.characterData->GetRarity()));
}

void ItemCollection::SetData(const CharacterSaveData& item) {
    if (auto* c = characterCard.Get()) c->SetData(item.characterData.get());
    if (auto* b = btnDelete.Get()) b->gameObject()->SetActive(false);
}

void ItemCollection::SelectItem(bool isActive) {
    engine::RectTransform* card = tfCard.Get();
    if (!card) return;
    // Running tweens are stopped first, so a quick second selection does not leave two of them
    // driving the card's scale.
    scaleTween_.Kill();
    engine::DOKill(card->transform());
    engine::Ref<ItemCollection> self = this;
    // The delete button changes only when the scaling ends, 0.35 seconds later, so on deselecting
    // it stays visible while the card shrinks from 1.2 to 1.
    scaleTween_ = engine::DOScale(card->transform(), isActive ? 1.2f : 1.0f, kSelectSeconds)
                      .SetLink(this)
                      .OnComplete([self, isActive] {
                          if (ItemCollection* me = self.Get())
                              if (auto* b = me->btnDelete.Get()) b->gameObject()->SetActive(isActive);
                      });
}

void ItemCollection::OnSelectItemClick() {
    PopupCharacterInfo* p = owner.Get();
    if (!p) return;
    p->OnSelectItem(this);
    p->AssginButton(this);
}

void ItemCollection::OnButtonDeleteClick() {
    if (PopupCharacterInfo* p = owner.Get()) p->OnDeleteSelected();
    UIManager* ui = UIManager::Current();
    PopupDeleteCharacter* ask = ui ? ui->GetPopup<PopupDeleteCharacter>() : nullptr;
    if (!ask) return;
    ask->SetDataDelete(structChar.data, structChar.goCharacter);
    ask->OnShow();
}

void ItemCollection::OnDestroy() { scaleTween_.Kill(); }

engine::Prefab ItemCollection::DefaultTemplate() {
    // The static registers the prefab on the first call; later calls return the same one.
    static const engine::Prefab p = engine::Prefabs::Register("ItemCollection", [](engine::Object* parent) {
        collection::CardParts c = collection::BuildCard("ItemCollection", parent, {kWidth, kHeight});
        auto* row = c.root->AddComponent<ItemCollection>();
        row->tfCard = c.tfCard;
        row->characterCard = c.card;
        row->tmpMoney = c.money;
        // The whole card is the tap target.
        auto* tap = c.tfCard->gameObject()->AddComponent<Pylo::Runtime::PyloButton>();
        tap->UseScalePress({0.96f, 0.96f});
        // The listeners hold a Ref and look the row up on each click, so they do nothing once it
        // is gone.
        engine::Ref<ItemCollection> ref = row;
        tap->onClick.AddListener([ref] {
            if (ItemCollection* r = ref.Get()) r->OnSelectItemClick();
        });
        // A child of the card, so it grows with it. Its offset works out at (120, 170): half of
        // 300 by 400, less 30 each way.
        engine::Object* del = engine::Object::Create("btnDelete", c.tfCard->gameObject());
        auto* dr = del->AddComponent<engine::RectTransform>();
        dr->SetAnchoredPosition({kWidth * 0.5f - 30, kHeight * 0.5f - 30});
        dr->SetSizeDelta({120, 120});
        auto* dimg = del->AddComponent<engine::Image>();
        dimg->SetSprite("ui/btn_close");
        auto* db = del->AddComponent<Pylo::Runtime::PyloButton>();
        db->UseScalePress();
        db->onClick.AddListener([ref] {
            if (ItemCollection* r = ref.Get()) r->OnButtonDeleteClick();
        });
        row->btnDelete = db;
        del->SetActive(false);
        return c.root;
    });
    return p;
}
