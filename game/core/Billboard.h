// Keeps an object turned to the main camera, after all other per-frame work;
// locked axes keep the angle the object had when created.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/BillboardType.h"

namespace Pylo::Runtime {

class Billboard : public engine::Component {
public:
    BillboardType billboardType = BillboardType::LookAtCamera;
    bool lockX = false, lockY = false, lockZ = false;
    engine::Vec3 originalRotation{};  // world Euler angles at creation

    // The rotation whose forward (+z) is `forward` and whose up leans to `up`.
    static engine::Quat LookRotation(engine::Vec3 forward, engine::Vec3 up = {0, 1, 0});

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Pylo::Runtime
