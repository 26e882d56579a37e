// Lets the player drag a part (eyes, mouth, accessory) with the finger,
// inside the rectangle the build screen gives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Camera.h"
#include "engine/ui/PointerEvents.h"

class MoveController : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    bool allowMove = false;
    float moveSpeed = 5;  // share of the remaining way per second
    bool isSelected = false;
    engine::Ref<engine::Camera> cam;  // the main camera, taken in Awake
    engine::Vec3 offset{};            // part minus pointer at the press, z 0
    engine::Vec3 selectPos{};         // part position at the press
    engine::Transform* tfMinPos = nullptr;  // lower-left corner of the drag area
    engine::Transform* tfMaxPos = nullptr;  // upper-right corner

    // World positions of the corners (zero when unset).
    engine::Vec3 minPos() const;
    engine::Vec3 maxPos() const;

    void SetMinMaxPos(engine::Transform* minPos, engine::Transform* maxPos);
    void SetAllowMove(bool isMove) { allowMove = isMove; }
    // pos clamped into the rectangle (x and y each); unchanged without both corners.
    engine::Vec3 GetPosition(engine::Vec3 pos) const;

    // Press and release on the part's collider.
    void OnMouseDown();
    void OnMouseUp();

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override { OnMouseDown(); }
    void OnPointerUp(engine::PointerEventData& e) override { OnMouseUp(); }

private:
    engine::Ref<engine::Object> minObj_, maxObj_;  // corners may die with their screen
    engine::Vec3 PointerWorld() const;
};
