// A monster placed on the party map, built from its saved record: the body
// template of the record's body with the record's head, eyes, mouth and
// accessory on it, its money label, and the touch handling that lets the
// player pick it up (hold 0.35 s), drag it over the ground and drop it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Sprite.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Text.h"
#include "game/builder/IHitBox.h"
#include "game/builder/SpineBody.h"
#include "game/builder/SpineHead.h"
#include "game/core/EventDispatcher.h"
#include "game/data/CharacterSaveData.h"

class ModelController : public engine::Component, public IHitBox {
public:
    engine::LayerMask layerGround = engine::LayerMask::All();
    float speed = 0.25f;  // share of the remaining way per frame while dragged
    engine::Ref<engine::Object> goLetmedance;  // badge shown while held
    engine::Ref<engine::Text> tmpMoney;
    float currentTime = 0;  // game clock when the touch began
    engine::Ref<SpineHead> head;
    engine::Ref<SpineBody> body;
    engine::Ref<engine::Object> tfCurrentBody;  // made from the body template; owned
    CharacterSaveData dataSave;
    bool isHold = false;
    // Draw order of the model among the placed ones (its sorting group);
    // the model drawn on top wins a touch. See SetSortingOrder.
    int sortingOrder = 0;

    static constexpr float kHoldSeconds = 0.35f;
    static constexpr float kGlideSeconds = 0.35f;

    // Builds the monster of `data`; false (logged, also passed to
    // ActionInvoke) when the record has no body or its template is unusable.
    bool SetData(const CharacterSaveData& data, const std::function<void(bool)>& ActionInvoke);
    // The picture of a record entry; null for 999 or an index past the catalogue.
    static const engine::Sprite* GetSpritePart(int index, step part);
    // A sprite of the whole texture, pivot at its bottom-left.
    static engine::Sprite ConvertToSprite(const engine::Sprite& texture);
    void ActivePopup(bool isActive);
    // Sets the order and draws every picture and skeleton of the model above
    // the models with lower orders.
    void SetSortingOrder(int order);

    int GetPiority() override { return sortingOrder; }
    void BeganTouch() override;
    void MoveTouch(engine::Vec3 pos, const std::function<void(bool)>& callback) override;
    void EndTouch() override;
    void HoldTouch() override;

    void Awake() override;
    void OnDestroy() override;

private:
    void DragStep(engine::Vec3 pointer);
    EventCallback onActiveMoney_;
    int appliedOrder_ = 0;  // order the current body's renderers carry
};
