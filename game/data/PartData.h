// One chosen part of a monster.
#pragma once

#include "engine/core/Math.h"
#include "engine/serial/SpriteRef.h"
#include "game/data/step.h"

struct PartData {
    static constexpr int kNone = 999;  // no part chosen for this step

    int index = 0;  // position in the part kind's catalogue, or kNone
    step part = step::head;
    engine::Vec3 localPos;   // offset from the part's anchor on the monster
    engine::SpriteRef sprite;  // stored as {"instanceID":N}; pictures come from the catalogue

    PartData() = default;
    PartData(step part_, engine::Vec3 localPosition, engine::SpriteRef sprite_, int index_)
        : index(index_), part(part_), localPos(localPosition), sprite(std::move(sprite_)) {}

    template <class V>
    void Fields(V& v) {
        v("index", index);
        v("part", part);
        v("localPos", localPos);
        v("sprite", sprite);
    }
};
