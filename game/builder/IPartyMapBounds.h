// What a monster model asks of the party map it stands on.
#pragma once

#include "engine/core/Math.h"

class IPartyMapBounds {
public:
    virtual ~IPartyMapBounds() = default;
    // The position pulled inside the open map area.
    virtual engine::Vec3 PositionInsideBound(engine::Vec3 position) = 0;
};
