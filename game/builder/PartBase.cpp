/*
 * Shows a catalogue choice on a part. Init has to run first: it fetches the catalogue for the
 * part's step and notes the starting position. CommonGenItem relies on both, so a new choice
 * returns to that position even after the part was dragged.
 */
#include "game/builder/PartBase.h"

#include "engine/core/Object.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/builder/ITutorialHint.h"
#include "game/builder/ITutorialHintRandom.h"
#include "game/core/Plug.h"
#include "game/core/TypeName.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"

// typeid looks at the object's dynamic type, so a derived part reports its own class and not
// PartBase.
std::string PartBase::GetName() const { return game::ShortTypeName(game::DemangledName(typeid(*this))); }

void PartBase::ShowSprite(engine::SpriteRenderer* r, const std::string& name) {
    if (!r) return;
    // The cast selects the Sprite pointer overload, which takes the picture away.
    if (name.empty()) r->SetSprite(static_cast<const engine::Sprite*>(nullptr));
    else r->SetSprite(std::string_view(name));
}

void PartBase::ClearSprite() { ShowSprite(sr.Get(), ""); }

void PartBase::ResetToDefault() { ClearSprite(); }

void PartBase::Init() {
    ClearSprite();
    DataManager* dm = DataManager::Instance();
    itemAsset = dm ? dm->GetItemAsset(part) : nullptr;
    cachedPos = transform().position();
}

bool PartBase::InCatalogue(int i) const {
    return itemAsset && i >= 0 && static_cast<size_t>(i) < itemAsset->contents.size();
}

void PartBase::GrowSprite() {
    engine::SpriteRenderer* r = sr.Get();
    if (!r) return;
    engine::Transform& t = r->transform();
    // A growth still running from a quick earlier choice is stopped, so that two tweens do not set
    // the scale together.
    engine::DOKill(t);
    t.SetLocalScale({1, 0, 1});
    engine::DOScale(t, engine::Vec3{1, 1, 1}, 0.1f);
}

void PartBase::GenItem(int i) { CommonGenItem(i); }

// An index outside the catalogue counts as the empty choice: it is stored, the picture is cleared
// and the hint is told false, yet the result is still true. Only a missing catalogue gives false.
bool PartBase::CommonGenItem(int i) {
    if (!itemAsset) return false;
    index = i;
    GrowSprite();
    const bool inCatalogue = InCatalogue(i);
    ShowSprite(sr.Get(), inCatalogue ? itemAsset->contents[static_cast<size_t>(i)].spriteItem.name : "");
    transform().SetPosition(cachedPos);
    // The drag hint of the build screen of the running scene.
    if (UserData::IsMixRandomMode) {
        if (ITutorialHintRandom* h = Plug<ITutorialHintRandom>::Get()) h->ShowTutorialHintRandom(inCatalogue, part);
    } else if (ITutorialHint* h = Plug<ITutorialHint>::Get()) {
        h->ShowTutorialHint(inCatalogue);
    }
    return true;
}
