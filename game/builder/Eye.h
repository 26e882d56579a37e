// The eyes part: a picture the player can drag.
#pragma once

#include "engine/physics/Collider2D.h"
#include "game/builder/MoveController.h"
#include "game/builder/PartBase.h"

class Eye : public PartBase {
public:
    Eye() { part = step::eyes; }
    engine::Ref<MoveController> move;
    engine::Ref<engine::BoxCollider2D> box;

    void GenItem(int index) override;
    void OnDonePart() override;
    void ResetToDefault() override;
    // Fits the box to the sprite: its size, offset (half the width, 0).
    void ResizeBox();
};
