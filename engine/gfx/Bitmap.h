// RGBA8 pixel buffer with premultiplied alpha: what the software renderer,
// the text rasteriser and the PNG codec all exchange.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One pixel packed as bytes R, G, B, A in memory (little-endian uint32:
// A<<24 | B<<16 | G<<8 | R). Colour channels are premultiplied by alpha.
using Pixel = uint32_t;

constexpr Pixel PackPixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
}
constexpr uint8_t PixelR(Pixel p) { return uint8_t(p); }
constexpr uint8_t PixelG(Pixel p) { return uint8_t(p >> 8); }
constexpr uint8_t PixelB(Pixel p) { return uint8_t(p >> 16); }
constexpr uint8_t PixelA(Pixel p) { return uint8_t(p >> 24); }

// Straight-alpha colour (0..1) to a premultiplied pixel.
Pixel PremultipliedPixel(const Color& c);
// Premultiplied pixel back to a straight-alpha colour.
Color PixelToColor(Pixel p);

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // row-major, top row first
    // Counts additions to a picture that grows while it is shown (a glyph
    // atlas page only ever gains glyphs in its empty parts): a renderer
    // holding a copy of it refreshes the copy when the count moved.
    uint32_t revision = 0;

    Bitmap() = default;
    Bitmap(int w, int h, Pixel fill = 0);

    bool Empty() const { return width <= 0 || height <= 0; }
    Pixel& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    Pixel At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    Pixel* Row(int y) { return pixels.data() + size_t(y) * size_t(width); }
    const Pixel* Row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
    void Fill(Pixel p);

    // Box-filtered copy at a smaller size (each output pixel averages the
    // source pixels it covers); used for icons made from big renders.
    Bitmap Downscaled(int w, int h) const;
};

}  // namespace engine
