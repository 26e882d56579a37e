/*
 * Gives a world sprite its picture, copied from a pointer or found by name, and derives its world
 * size.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Log.h"
#include "engine/gfx/SpriteRegistry.h"

namespace engine {

void SpriteRenderer::SetSprite(const Sprite* s) { sprite_ = s ? std::make_shared<Sprite>(*s) : nullptr; }

void SpriteRenderer::SetSprite(std::string_view name) {
    const Sprite* s = SpriteRegistry::Global().Find(name);
    if (!s) Log::Warning("Missing sprite '" + std::string(name) + "'");
    SetSprite(s);
}

// Without a picture or a positive scale the size is zero; 200 pixels at 100 give 2.
Vec2 SpriteRenderer::size() const {
    if (!sprite_ || pixelsPerUnit <= 0) return {};
    return {sprite_->Width() / pixelsPerUnit, sprite_->Height() / pixelsPerUnit};
}

}  // namespace engine
