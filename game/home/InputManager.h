// Routes the map's touches: a new touch goes to the touch target with the
// highest priority under it (a sign, the card stack, a monster), else the
// camera pans; two fingers zoom. Touches that start on the interface belong
// to the interface and are left alone.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/builder/IHitBox.h"
#include "game/core/MonoSingleton.h"

class CameraController;

class InputManager : public Pylo::Runtime::MonoSingleton<InputManager> {
public:
    engine::Ref<CameraController> cam;
    engine::LayerMask contactFilterPlayer = engine::LayerMask::All();
    static constexpr float kRayDistance = 10;

    // The touch target being touched, or null.
    IHitBox* currentHitbox() const;

    void SetActive(bool isActive);
    bool isActive() const { return active_; }
    // The colliders under the first finger (or the mouse), nearest first.
    std::vector<engine::Collider2D*> GetListItems() const;
    void OnMoveCallback(bool isSuccess);

    void Update() override;

private:
    void Began(engine::Vec2 screen);
    void EndCurrent();
    engine::Ref<engine::Component> current_;  // the target's component
    bool active_ = true;
    bool fingerOnUi_ = false;  // the first finger went down on the interface
    bool fingerDown_ = false;
    int fingerId_ = -1;
};
