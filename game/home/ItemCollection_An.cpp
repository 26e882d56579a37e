/*
 * Fills a collection card from one saved monster and builds its default layout, which adds no
 * buttons of its own.
 */
#include "game/home/ItemCollection_An.h"

#include "engine/ui/Image.h"
#include "game/data/MoneyText.h"
#include "game/home/CollectionParts.h"

void ItemCollection_An::SetData(const CharacterSaveData& item) {
    if (auto* c = characterCard.Get()) c->SetData(item.characterData.get());
    if (auto* t = tmpMoney.Get()) t->SetText(MoneyText(item.money));
    // The rarity picks the frame, so a save without character data leaves the current sprite in
    // place.
    if (auto* f = tfCard.Get())
        if (auto* img = f->gameObject()->GetComponent<engine::Image>(); img && item.characterData)
            img->SetSprite(collection::FrameSprite(item.characterData->GetRarity()));
}

engine::Prefab ItemCollection_An::DefaultTemplate() {
    // Registration happens once, on the first call; the static hands the same prefab to later
    // callers.
    static const engine::Prefab p = engine::Prefabs::Register("ItemCollection_An", [](engine::Object* parent) {
        collection::CardParts c = collection::BuildCard("ItemCollection_An", parent, {kWidth, kHeight});
        auto* row = c.root->AddComponent<ItemCollection_An>();
        row->tfCard = c.tfCard;
        row->characterCard = c.card;
        row->tmpMoney = c.money;
        return c.root;
    });
    return p;
}
