// The head of a record-built monster: four pictures (head, eyes, mouth,
// accessory) on the neck of its body.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/step.h"

class SpineHead : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> headMesh;
    engine::Ref<engine::SpriteRenderer> srEyes;
    engine::Ref<engine::SpriteRenderer> srMouth;
    engine::Ref<engine::SpriteRenderer> srAcc;

    engine::Transform* tfLocalEyes() const;
    engine::Transform* tfLocalMouth() const;
    engine::Transform* tfLocalAcc() const;

    // head: the head picture (its place kept); eyes, mouth, acc: the picture
    // at localPos; other kinds ignored. A null sprite shows nothing.
    void ChangeItem(step part, const engine::Sprite* sprite, engine::Vec3 localPos);
    // The head catalogue's texture of that index on the head, when it has one.
    void ChangeItemHead(int index);
};
