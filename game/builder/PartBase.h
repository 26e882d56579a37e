// One part of the build-time monster (head, eyes, mouth, accessory, body,
// dance). Each part shows the catalogue entry chosen in its step; the
// monster (CharacterController) finds a part by its step or class name.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/ItemAsset.h"
#include "game/data/step.h"

class PartBase : public engine::Component {
public:
    step part = step::head;                    // set in the template
    engine::Ref<engine::SpriteRenderer> sr;    // shows the chosen entry's spriteItem
    ItemAsset* itemAsset = nullptr;            // the catalogue of this kind (eyes, mouth, acc)
    engine::Vec3 cachedPos{};                  // world position at Init; every choice starts there
    int index = 0;                             // chosen catalogue index; 0 until a choice

    virtual int GetIndex() { return index; }
    virtual void ResetToDefault();
    virtual void Init();
    virtual void GenItem(int index);
    virtual void OnDonePart() {}
    // The component's class name ("Eye", "Mouth", ...).
    std::string GetName() const;

protected:
    // Steps shared by the eyes, mouth and accessory choice. False when there
    // is no catalogue (nothing happened).
    bool CommonGenItem(int index);
    // True when index names an entry of the item catalogue.
    bool InCatalogue(int index) const;
    // The sprite renderer grows from zero height to full in 0.1 s.
    void GrowSprite();
    void ClearSprite();
    // The sprite of `ref` from the registry (null for an empty reference).
    static void ShowSprite(engine::SpriteRenderer* r, const std::string& name);
};
