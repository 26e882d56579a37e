// A sprite in the world, drawn by the world pass in sortingOrder.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    Color color = Color::White();
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    // Sprite pixels per world unit.
    float pixelsPerUnit = 100;

    const Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    void SetSprite(const Sprite* s);
    // From the global registry; an unknown name logs a warning and clears it.
    void SetSprite(std::string_view registryName);
    // World size of the sprite at scale 1.
    Vec2 size() const;

private:
    std::shared_ptr<const Sprite> sprite_;
};

}  // namespace engine
