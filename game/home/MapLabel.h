// A piece of the map's interface that stands over a world object (a sign's
// price, a monster's money tag): each frame it moves to where the object
// shows on the screen, at the size the zoom gives it. It is hidden while
// the object is switched off and goes away with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class MapLabel : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    engine::Vec3 offset{};          // world units from the target
    float referenceSize = 5.5f;     // camera size at which the label has scale 1

    void LateUpdate() override;
    // Where the label goes now (tools, tests).
    void Follow();
};
