// The map's camera rig: the main camera follows a target object and takes
// the rig's lens size, kept so that its view never leaves the confining
// region (a view larger than the region is centred on it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class CameraRig : public engine::Component {
public:
    engine::Ref<engine::Object> follow;
    float orthographicSize = 5.5f;
    engine::Vec2 confineMin{-20, -20}, confineMax{20, 20};

    // Moves the camera this component sits on now (the frame loop does it
    // in LateUpdate).
    void Apply();
    void LateUpdate() override { Apply(); }
};
