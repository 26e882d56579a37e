/*
 * Puts a random congratulation picture and effect on the object, then animates it away. SetData
 * must run before Play: it creates the effect and flattens the picture's height to zero, which
 * Play grows back. The rise lasts one second, and its end destroys the object.
 */
#include "game/builder/ItemEmoji.h"

#include "engine/core/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/Find.h"
#include "game/core/ParticleFx.h"
#include "game/data/CongratsAsset.h"

using namespace engine;

ItemEmoji* ItemEmoji::SetData() {
    DataManager* dm = Find<DataManager>();
    const CongratsAsset* asset = dm ? dm->GetAsset<CongratsAsset>() : nullptr;
    // Without the asset a default content is used, which spares the code below a null check.
    auto pick = asset ? asset->GetRandom() : std::make_unique<CongratsContent>();
    if (Prefab fx = Prefabs::Find(pick->goFx)) fxCongrats = Instantiate(fx, gameObject());
    if (Image* img = imgCongrats.Get()) {
        if (!pick->sprite.name.empty()) img->SetSprite(pick->sprite.name);
        Vec3 s = img->transform().localScale();
        img->transform().SetLocalScale({s.x, 0, s.z});
    }
    gameObject()->SetActive(true);
    return this;
}

void ItemEmoji::Play() {
    if (fxCongrats)
        if (auto* p = fxCongrats->GetComponentInChildren<ParticleFx>(true)) p->Play();
    if (Image* img = imgCongrats.Get()) {
        Transform* t = &img->transform();
        DOKill(*t);
        // Three stages of animSpeed each: height from 0 to 1, whole picture to 1.25, back to 1, so
        // 0.45 s at the default 0.15. This first stage writes y alone and keeps the width.
        Tween grow = Tweens::To([t] { return t->localScale().y; },
                                [t](float y) { Vec3 s = t->localScale(); t->SetLocalScale({s.x, y, s.z}); }, 1.0f,
                                animSpeed);
        Tweens::Sequence()
            .Append(grow)
            .Append(DOScale(*t, Vec3{1.25f, 1.25f, 1}, animSpeed))
            .Append(DOScale(*t, Vec3{1, 1, 1}, animSpeed))
            .SetTarget(t)
            .SetLink(img->gameObject());
    }
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    Ref<Object> self(gameObject());
    DOAnchorPosY(rt, rt->anchoredPosition().y + 50, 1).SetEase(Ease::InQuad).OnComplete([self] {
        if (self) Destroy(self.Get());
    });
}
