/*
 * Shows the chosen body by setting the same skin on the body and hand skeletons; Init must run
 * first, since GenItem does nothing without bodyAsset.
 */
#include "game/builder/Body.h"

#include "engine/core/Object.h"
#include "game/data/DataManager.h"

void Body::Init() {
    ClearSprite();
    if (auto* h = spineHand.Get()) h->gameObject()->SetActive(false);
    DataManager* dm = DataManager::Instance();
    bodyAsset = dm ? dm->GetAsset<BodyAsset>() : nullptr;
    cachedPos = transform().position();
}

void Body::GenItem(int i) {
    if (!bodyAsset) return;
    index = i;
    GrowSprite();
    // An index outside the catalogue empties the picture but still shows both skeletons.
    const bool inCatalogue = i >= 0 && static_cast<size_t>(i) < bodyAsset->contents.size();
    ShowSprite(sr.Get(), inCatalogue ? bodyAsset->contents[static_cast<size_t>(i)].spriteItem.name : "");
    if (auto* b = spineBody.Get()) b->gameObject()->SetActive(true);
    if (auto* h = spineHand.Get()) h->gameObject()->SetActive(true);
    if (!inCatalogue) return;  // the skins stay as they were
    // Skins are named by number: an idBody of 3 selects skin "3".
    const std::string skin = std::to_string(bodyAsset->contents[static_cast<size_t>(i)].idBody);
    if (auto* b = spineBody.Get()) b->SetSkin(skin);
    if (auto* h = spineHand.Get()) h->SetSkin(skin);
}
