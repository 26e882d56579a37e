// Local bounds of a sprite renderer's picture, in its object's units.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace builder_detail {

struct SpriteBounds {
    engine::Vec2 center{};
    engine::Vec2 size{};
};

// Zero for a renderer without a picture.
inline SpriteBounds BoundsOf(const engine::SpriteRenderer* r) {
    SpriteBounds b;
    const engine::Sprite* s = r ? r->sprite() : nullptr;
    if (!s || r->pixelsPerUnit <= 0) return b;
    const float ppu = r->pixelsPerUnit;
    b.size = {float(s->Width()) / ppu, float(s->Height()) / ppu};
    // The pivot is measured from the top-left, y down; local space is y up.
    b.center = {(0.5f - s->pivot.x) * b.size.x, (s->pivot.y - 0.5f) * b.size.y};
    return b;
}

}  // namespace builder_detail
