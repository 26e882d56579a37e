/*
 * Dresses the figure from a character record. SetData walks the record's parts, looks each index
 * up in the matching asset of the DataManager, and turns the entry into a skin for a rig, a sprite
 * for a picture, or both. A missing asset, entry or skin is logged and that part is skipped, so
 * the other parts are still applied. The remaining methods act on the four rigs or the four
 * pictures as a group, passing over unset references.
 */
#include "game/mixbeat/CharacterHeadCard.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "game/data/BodyAsset.h"
#include "game/data/DataManager.h"
#include "game/data/HeadAsset.h"
#include "game/data/ItemAsset.h"
#include "game/data/PartData.h"

using Pylo::Runtime::SpineAnim;

namespace {

// Searches the scene only when no current manager is registered.
DataManager* Store() {
    if (DataManager* d = DataManager::Current()) return d;
    return engine::FindObjectOfType<DataManager>();
}

// Returns null for a null asset or an index outside its contents, so callers need one test. The
// decltype above the test is never evaluated, so a null asset does no harm there.
template <class Asset>
auto* EntryOf(Asset* asset, int index) {
    using E = std::remove_reference_t<decltype(asset->contents[0])>;
    if (!asset || index < 0 || index >= static_cast<int>(asset->contents.size())) return static_cast<E*>(nullptr);
    return &asset->contents[static_cast<size_t>(index)];
}

// The native size comes from the sprite, so the sprite is set first. Both switches are turned on
// because ResetData deactivates the object, while a rigged mouth disables only the image.
void ShowImage(engine::Image* img, const std::string& sprite) {
    if (!img) return;
    img->SetSprite(sprite);
    img->SetNativeSize();
    img->SetEnabled(true);
    img->gameObject()->SetActive(true);
}

bool HasSkin(SpineAnim* rig, const std::string& skin) {
    engine::Skeleton* sk = rig ? rig->GetSkeleton() : nullptr;
    return sk && !skin.empty() && sk->data().FindSkin(skin);
}

// A skin the rig lacks is logged and the rig keeps the one it wears.
void Skin(SpineAnim* rig, const std::string& skin) {
    if (!rig) return;
    if (HasSkin(rig, skin)) rig->SetSkin(skin);
    else engine::Log::Warning("Figure rig has no skin " + skin);
}

}  // namespace

void CharacterHeadCard::ResetData() {
    for (engine::Image* i : {imgHead.Get(), imgMouth.Get(), imgEye.Get(), imgAcc.Get()}) {
        if (!i) continue;
        // The typed null pointer picks the overload that takes a sprite, not the one that takes a
        // name.
        i->SetSprite(std::shared_ptr<const engine::Sprite>());
        i->gameObject()->SetActive(false);
    }
}

// Parts are applied in record order, so a later entry for the same part wins. Nothing is cleared
// beforehand: a part absent from the record keeps its present look.
void CharacterHeadCard::SetData(const CharacterData* characterData) {
    if (!characterData) {
        ResetData();
        return;
    }
    DataManager* dm = Store();
    HeadAsset* heads = dm ? dm->GetAsset<HeadAsset>() : nullptr;
    BodyAsset* bodies = dm ? dm->GetAsset<BodyAsset>() : nullptr;
    for (const PartData& p : characterData->datas) {
        switch (p.part) {
            case step::head: {
                const HeadContent* e = EntryOf(heads, p.index);
                if (!e) {
                    engine::Log::Warning("Figure: no head " + std::to_string(p.index));
                    break;
                }
                if (imgHead) ShowImage(imgHead.Get(), e->spriteItem.name);
                Skin(spineHead.Get(), std::to_string(e->idHead));
                break;
            }
            case step::eyes:
            case step::mouth:
            case step::acc: {
                if (p.index == PartData::kNone) break;  // an empty choice leaves the picture as it was
                engine::Image* img = p.part == step::eyes ? imgEye.Get() : p.part == step::mouth ? imgMouth.Get()
                                                                                                  : imgAcc.Get();
                const ItemContent* e = EntryOf(dm ? dm->GetItemAsset(p.part) : nullptr, p.index);
                if (!e || !img) {
                    if (!e) engine::Log::Warning("Figure: no part " + std::to_string(p.index));
                    break;
                }
                ShowImage(img, e->spriteItem.name);
                // A saved x of 0.5 becomes 0.5 * 96.3465 = 48.17 layout units; z is fixed at 0.
                img->transform().SetLocalPosition({p.localPos.x * alphaDistance, p.localPos.y * alphaDistance, 0});
                if (p.part == step::mouth) {
                    // A mouth with a rig of the same name sings with the rig; the picture stands in otherwise.
                    SpineAnim* rig = spineMouth.Get();
                    // ShowImage has just enabled the picture, so this choice must come after it;
                    // exactly one of rig and picture is left showing when a rig is set.
                    const bool rigged = HasSkin(rig, e->spriteItem.name);
                    if (rigged) rig->SetSkin(e->spriteItem.name);
                    if (rig) rig->gameObject()->SetActive(rigged);
                    img->SetEnabled(!rigged);
                }
                break;
            }
            case step::body: {
                const BobyContent* e = EntryOf(bodies, p.index);
                if (!e) {
                    engine::Log::Warning("Figure: no body " + std::to_string(p.index));
                    break;
                }
                // Body and hand take the same id, so the arms match the torso.
                Skin(spineBody.Get(), std::to_string(e->idBody));
                Skin(spineHand.Get(), std::to_string(e->idBody));
                break;
            }
            default:
                break;  // the dance is the slot's business
        }
    }
}

void CharacterHeadCard::PlayAnimation(const std::string& anim) {
    for (SpineAnim* s : {spineBody.Get(), spineHand.Get(), spineHead.Get(), spineMouth.Get()})
        if (s) s->SetSpineAnimation(anim, false);
}

// A time scale of 0 holds each rig in its present pose instead of clearing its tracks.
void CharacterHeadCard::SetTimeScale() {
    for (SpineAnim* s : {spineBody.Get(), spineHand.Get(), spineHead.Get(), spineMouth.Get()})
        if (s)
            if (engine::AnimationState* st = s->AnimationState()) st->timeScale = 0;
}

// Covers the pictures only; SoundBase::Tint colours the rigs itself.
void CharacterHeadCard::SetColorAllImage(engine::Color color) {
    for (engine::Image* i : {imgHead.Get(), imgMouth.Get(), imgEye.Get(), imgAcc.Get()})
        if (i) i->color = color;
}
