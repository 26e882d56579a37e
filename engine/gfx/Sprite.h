// A named picture: a region of a shared bitmap plus the metadata the UI and
// the skeleton need (pivot, 9-slice borders).
#pragma once

#include <memory>
#include <string>

#include "engine/gfx/Bitmap.h"

namespace engine {

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const RectI&) const = default;
};

// 9-slice insets in sprite pixels. All zero means the sprite does not slice.
struct SliceBorder {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    constexpr bool operator==(const SliceBorder&) const = default;
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Bitmap> bitmap;
    RectI rect;          // region of the bitmap, in bitmap pixels
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the region, from the top-left corner
    SliceBorder border;

    int Width() const { return rect.w; }
    int Height() const { return rect.h; }
    Vec2 Size() const { return {float(rect.w), float(rect.h)}; }
    Vec2 PivotPixels() const { return {pivot.x * rect.w, pivot.y * rect.h}; }

    // A sprite covering a whole bitmap.
    static Sprite FromBitmap(std::string name, Bitmap bmp, Vec2 pivot = {0.5f, 0.5f},
                             SliceBorder border = {});
};

}  // namespace engine
