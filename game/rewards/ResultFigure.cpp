/*
 * Draws a saved monster on a set of images and loops a dance on it. SetData goes through the
 * record's parts, looks each one up with Entry, and passes the sprite name to Show, where an empty
 * name means hidden. PlayAnimation does not touch the images: it moves the two group objects, so
 * the figure can be redrawn while it dances. Its tweens loop without end, so they are killed
 * before a new dance starts and again on destroy.
 */
#include "game/rewards/ResultFigure.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/data/BodyAsset.h"
#include "game/data/DataManager.h"
#include "game/data/HeadAsset.h"
#include "game/data/PartData.h"

using namespace engine;

namespace {
// Returns null when there is no data manager, the index is negative or past the list's end, or the
// asset is missing. The pointer leads into the asset's own list, so the caller must not keep it
// beyond the asset.
const BaseCharacterContent* Entry(step kind, int index) {
    DataManager* dm = DataManager::Current();
    if (!dm || index < 0) return nullptr;
    auto at = [index](const auto* asset) -> const BaseCharacterContent* {
        if (!asset || index >= static_cast<int>(asset->contents.size())) return nullptr;
        return &asset->contents[index];
    };
    switch (kind) {
        case step::head: return at(dm->GetAsset<HeadAsset>());
        case step::body: return at(dm->GetAsset<BodyAsset>());
        case step::eyes:
        case step::mouth:
        case step::acc: return at(dm->GetItemAsset(kind));
        default: return nullptr;
    }
}
void Show(Image* img, const std::string& sprite) {
    if (!img) return;
    if (sprite.empty()) {
        img->SetSprite(std::shared_ptr<const Sprite>());
        img->gameObject()->SetActive(false);
        return;
    }
    img->SetSprite(sprite);
    // The size is taken from the sprite, so this has to follow SetSprite.
    img->SetNativeSize();
    img->gameObject()->SetActive(true);
}
}  // namespace

void ResultFigure::OnDestroy() {
    if (tfBody) DOKill(tfBody->transform());
    if (tfHead) DOKill(tfHead->transform());
}

void ResultFigure::ResetData() {
    for (Image* i : {imgHead.Get(), imgEye.Get(), imgMouth.Get(), imgAcc.Get()})
        if (i) Show(i, "");
}

void ResultFigure::SetData(const CharacterData* data) {
    if (!data) {
        ResetData();
        return;
    }
    for (const PartData& p : data->datas) {
        // Out-of-range indices of old saves show nothing rather than read past a list.
        const BaseCharacterContent* e = p.index == PartData::kNone ? nullptr : Entry(p.part, p.index);
        switch (p.part) {
            case step::head:
                Show(imgHead.Get(), e ? e->spriteItem.name : "");
                break;
            case step::eyes:
            case step::mouth:
            case step::acc: {
                Image* img = p.part == step::eyes ? imgEye.Get() : p.part == step::mouth ? imgMouth.Get() : imgAcc.Get();
                if (p.index == PartData::kNone) {
                    Show(img, "");
                    break;
                }
                Show(img, e ? e->spriteItem.name : "");
                // Saved positions are in the builder's units: a saved x of 0.5 lands at about 48.2
                // with the default alphaDistance.
                if (img) img->transform().SetLocalPosition({p.localPos.x * alphaDistance, p.localPos.y * alphaDistance, 0});
                break;
            }
            case step::body: {
                int skin = p.index;
                // Sprite folders go by the entry's idBody and not by its place in the list, so an
                // entry with idBody 3 draws "body/3/torso". The cast relies on Entry taking body
                // parts from BodyAsset.
                if (e) skin = static_cast<const BobyContent*>(e)->idBody;
                const bool ok = e != nullptr;
                Show(imgTorso.Get(), ok ? fmt::format("body/{}/torso", skin) : "");
                Show(imgArmL.Get(), ok ? fmt::format("body/{}/arm_l", skin) : "");
                Show(imgArmR.Get(), ok ? fmt::format("body/{}/arm_r", skin) : "");
                Show(imgLegL.Get(), ok ? fmt::format("body/{}/leg_l", skin) : "");
                Show(imgLegR.Get(), ok ? fmt::format("body/{}/leg_r", skin) : "");
                break;
            }
            default:
                break;
        }
    }
}

void ResultFigure::PlayAnimation(const std::string& anim) {
    lastAnim_ = anim;
    // Each song gets its own moves: a bounce, a sway, or a spin-hop.
    const int style = anim == "Bloopa" ? 0 : anim == "Kezzo" ? 1 : 2;
    // Seconds per beat at 99.75 beats a minute, about 0.6.
    const float beat = 60.0f / 99.75f;
    if (Object* b = tfBody.Get()) {
        Transform& t = b->transform();
        // The old loop must die before the pose is reset, or it would go on writing over the new
        // one.
        DOKill(t);
        t.SetLocalScale({1, 1, 1});
        t.SetLocalEulerAngles({0, 0, 0});
        // Half a beat out and half a beat back, so one squash per beat.
        if (style == 0) DOScale(t, Vec3{1.08f, 0.92f, 1}, beat / 2).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
        else if (style == 1) {
            // Starting at one end of the swing makes the yoyo run evenly between -6 and 6 degrees.
            t.SetLocalEulerAngles({0, 0, -6});
            DOLocalRotate(t, {0, 0, 6}, beat, RotateMode::FastBeyond360).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
        } else {
            // A quarter beat each way gives two stretches per beat.
            DOScale(t, Vec3{0.94f, 1.08f, 1}, beat / 4).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutQuad);
        }
    }
    if (Object* h = tfHead.Get()) {
        Transform& t = h->transform();
        DOKill(t);
        t.SetLocalEulerAngles({0, 0, style == 1 ? 8.0f : -5.0f});
        // In the sway the head starts at 8 while the body starts at -6, so the two lean against
        // each other. The spin-hop nods twice as fast, half a beat each way.
        DOLocalRotate(t, {0, 0, style == 1 ? -8.0f : 5.0f}, beat / (style == 2 ? 2 : 1), RotateMode::FastBeyond360)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutQuad);
    }
}
