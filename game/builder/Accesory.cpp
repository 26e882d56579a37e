#include "game/builder/Accesory.h"

#include "engine/core/Object.h"
#include "game/builder/PartSprite.h"
#include "game/data/DataManager.h"

void Accesory::Init() {
    // Always the accessory catalogue, whatever `part` says.
    part = step::acc;
    PartBase::Init();
    DataManager* dm = DataManager::Instance();
    itemAsset = dm ? dm->GetItemAsset(step::acc) : nullptr;
}

void Accesory::GenItem(int i) {
    if (!CommonGenItem(i)) return;
    // The empty choice stays where the common steps put it, collider untouched.
    if (!InCatalogue(i)) return;
    transform().SetLocalPosition(itemAsset->contents[static_cast<size_t>(i)].spawnPosition);
    if (MoveController* m = move.Get()) m->SetAllowMove(true);
    if (auto* old = col.Get()) engine::Destroy(old);
    // A fresh box fitted to the new picture, as the engine would size it.
    auto* box = gameObject()->AddComponent<engine::BoxCollider2D>();
    auto bounds = builder_detail::BoundsOf(sr.Get());
    if (bounds.size.x > 0 && bounds.size.y > 0) {
        box->size = bounds.size;
        box->offset = bounds.center;
    }
    col = box;
}

void Accesory::OnDonePart() {
    if (MoveController* m = move.Get()) m->SetAllowMove(false);
    if (auto* c = col.Get()) engine::Destroy(c);
    col = nullptr;
}

void Accesory::ResetToDefault() {
    ClearSprite();
    if (MoveController* m = move.Get()) m->SetAllowMove(true);
}

void Accesory::ResizeBox() {
    auto* c = col.Get();
    if (!c) return;
    auto bounds = builder_detail::BoundsOf(sr.Get());
    c->size = bounds.size;
    c->offset = {bounds.size.x / 2, 0};
}
