/*
 * Wraps a whole bitmap as a named, shareable sprite.
 */
#include "engine/gfx/Sprite.h"

namespace engine {

Sprite Sprite::FromBitmap(std::string name, Bitmap bmp, Vec2 pivot, SliceBorder border) {
    Sprite s;
    s.name = std::move(name);
    // The size is read before bmp is moved from below.
    s.rect = {0, 0, bmp.width, bmp.height};
    s.bitmap = std::make_shared<const Bitmap>(std::move(bmp));
    s.pivot = pivot;
    s.border = border;
    return s;
}

}  // namespace engine
