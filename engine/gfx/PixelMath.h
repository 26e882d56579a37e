// Arithmetic on packed premultiplied pixels shared by the canvas and its
// row samplers, so both blend to the same bytes; and the rounding of the
// rows' 16.16 texel positions.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/gfx/Bitmap.h"

namespace engine {

// Per-channel lerp of two packed pixels, w in 0..256 (weight of b).
inline Pixel Lerp8(Pixel a, Pixel b, uint32_t w) {
    uint32_t iw = 256 - w;
    uint32_t rb = (((a & 0xFF00FFu) * iw + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    uint32_t ag = (((a >> 8) & 0xFF00FFu) * iw + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

// Two 8-bit lanes times k/255, rounded.
inline uint32_t MulLanes255(uint32_t lanes, uint32_t k) {
    uint32_t t = lanes * k + 0x800080u;
    return ((t + ((t >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
}

// Premultiplied source over destination.
inline Pixel Over(Pixel src, Pixel dst) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    uint32_t inv = 255 - sa;
    uint32_t rb = MulLanes255(dst & 0xFF00FFu, inv);
    uint32_t ag = MulLanes255((dst >> 8) & 0xFF00FFu, inv) << 8;
    return src + (rb | ag);
}

// std::llround without the library call (every row of a moving picture
// asks for two): the same integer, halves away from zero. Below 2^52 a
// double's whole part and the rest are both exact.
inline int64_t RoundToInt64(double t) {
    if (!(std::fabs(t) < 4503599627370496.0)) return int64_t(std::llround(t));
    int64_t r = int64_t(t);
    const double rest = t - double(r);
    if (rest >= 0.5)
        ++r;
    else if (rest <= -0.5)
        --r;
    return r;
}

}  // namespace engine
