// The mouth part: a picture the player can drag.
#pragma once

#include "engine/physics/Collider2D.h"
#include "game/builder/MoveController.h"
#include "game/builder/PartBase.h"

class Mouth : public PartBase {
public:
    Mouth() { part = step::mouth; }
    engine::Ref<MoveController> move;
    engine::Ref<engine::BoxCollider2D> col;

    void GenItem(int index) override;
    void OnDonePart() override;
    void ResetToDefault() override;
    // Fits the box to the sprite: its size, offset the sprite's centre.
    void ResizeBox();
};
