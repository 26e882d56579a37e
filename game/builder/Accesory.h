// The accessory part: a picture the player can drag; its collider is made
// anew for every choice so it fits the new picture.
#pragma once

#include "engine/physics/Collider2D.h"
#include "game/builder/MoveController.h"
#include "game/builder/PartBase.h"

class Accesory : public PartBase {
public:
    Accesory() { part = step::acc; }
    engine::Ref<MoveController> move;
    engine::Ref<engine::BoxCollider2D> col;

    void Init() override;
    void GenItem(int index) override;
    void OnDonePart() override;
    void ResetToDefault() override;
    void ResizeBox();
};
