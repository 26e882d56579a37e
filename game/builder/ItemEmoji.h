// The cheer that rises from the next button: a random congratulation picture
// with a random effect, popping in stages while it floats up and goes.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/PoolElement.h"

class ItemEmoji : public PoolElement {
public:
    engine::Ref<engine::Object> fxCongrats;
    engine::Ref<engine::Image> imgCongrats;
    float animSpeed = 0.15f;  // seconds per scale stage
    engine::Vec3 worldPos{};

    ItemEmoji* SetData();
    void Play();
    void SetPositionEmoji(engine::Vec3 pos) { worldPos = pos; }
};
