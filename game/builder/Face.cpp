/*
 * Shows the chosen head as a skeleton skin named after the entry's idHead, together with the
 * entry's picture.
 */
#include "game/builder/Face.h"

#include "engine/core/Object.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/data/DataManager.h"

void Face::Init() {
    ClearSprite();
    if (auto* m = renderMesh.Get()) m->SetEnabled(false);
    DataManager* dm = DataManager::Instance();
    // GenItem does nothing until Init has found this asset.
    headAsset = dm ? dm->GetAsset<HeadAsset>() : nullptr;
    cachedPos = transform().position();
}

void Face::GenItem(int i) {
    if (!headAsset) return;
    index = i;
    if (auto* m = renderMesh.Get()) {
        m->SetEnabled(true);
        engine::Transform& t = m->transform();
        engine::DOKill(t);
        // The height starts at zero and grows to full in 0.1 s, even for an index outside the
        // catalogue.
        t.SetLocalScale({1, 0, 1});
        engine::DOScale(t, engine::Vec3{1, 1, 1}, 0.1f);
    }
    const bool inCatalogue = i >= 0 && static_cast<size_t>(i) < headAsset->contents.size();
    if (!inCatalogue) {
        ClearSprite();
        return;  // the skin stays as it was
    }
    const HeadContent& e = headAsset->contents[static_cast<size_t>(i)];
    ShowSprite(sr.Get(), e.spriteItem.name);
    if (auto* s = spineHead.Get()) s->SetSkin(std::to_string(e.idHead));
}
