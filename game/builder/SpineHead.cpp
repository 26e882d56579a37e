/*
 * Puts part pictures on the head's four renderers. ChangeItem takes a ready sprite for any of the
 * four, while ChangeItemHead looks the head picture up in the catalogue by index.
 */
#include "game/builder/SpineHead.h"

#include "engine/core/Object.h"
#include "engine/gfx/SpriteRegistry.h"
#include "game/data/DataManager.h"
#include "game/data/HeadAsset.h"

namespace {
// Gives null for an unset renderer, so callers of the three accessors below must check the result.
engine::Transform* TransformOf(const engine::Ref<engine::SpriteRenderer>& r) {
    return r ? &r->transform() : nullptr;
}
}  // namespace

engine::Transform* SpineHead::tfLocalEyes() const { return TransformOf(srEyes); }
engine::Transform* SpineHead::tfLocalMouth() const { return TransformOf(srMouth); }
engine::Transform* SpineHead::tfLocalAcc() const { return TransformOf(srAcc); }

void SpineHead::ChangeItem(step part, const engine::Sprite* sprite, engine::Vec3 localPos) {
    engine::SpriteRenderer* r = nullptr;
    switch (part) {
        case step::head:
            if (auto* h = headMesh.Get()) h->SetSprite(sprite);
            // Returns before the position is set, so localPos has no effect on the head.
            return;
        case step::eyes: r = srEyes.Get(); break;
        case step::mouth: r = srMouth.Get(); break;
        case step::acc: r = srAcc.Get(); break;
        default: return;
    }
    if (!r) return;
    r->SetSprite(sprite);
    r->transform().SetLocalPosition(localPos);
}

// If any link of the lookup is missing (manager, catalogue, entry, name or sprite), the head keeps
// its present picture, whereas ChangeItem with a null sprite clears it.
void SpineHead::ChangeItemHead(int index) {
    DataManager* dm = DataManager::Instance();
    const HeadAsset* heads = dm ? dm->GetAsset<HeadAsset>() : nullptr;
    const engine::SpriteRef* tex = heads ? heads->GetHead(index) : nullptr;
    if (!tex || tex->name.empty()) return;
    if (const engine::Sprite* s = engine::SpriteRegistry::Global().Find(tex->name))
        if (auto* h = headMesh.Get()) h->SetSprite(s);
}
