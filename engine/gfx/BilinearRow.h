// One row of a picture sampled bilinearly through an affine transform and
// laid over the canvas: the software canvas's inner loop. Texel coordinates
// step in 16.16 fixed point from the row's first pixel; reads are clamped to
// the texels that may be read. On a CPU with AVX2 the pixels whose four
// texels all lie inside the readable ones go eight at a time (sixteen with
// AVX-512), with the very same integer steps, so every way gives the same
// bytes; the few at the row's ends that read clamped texels go one at a
// time.
#pragma once

#include <cstdint>

#include "engine/gfx/Bitmap.h"

namespace engine {

struct BilinearRow {
    const Pixel* texels = nullptr;
    int stride = 0;                    // texels per source row
    int cx0 = 0, cx1 = 0, cy0 = 0, cy1 = 0;  // readable texels, inclusive
    int64_t fu = 0, fv = 0;            // the first pixel's texel position, 16.16, centres at whole numbers
    int64_t du = 0, dv = 0;            // its step per pixel
    uint32_t tr = 256, tg = 256, tb = 256, ta = 256;  // tint per channel, 0..256 (premultiplied)
    bool tinted = false;

    // Lays pixels [0, n) of the row over out[0..n).
    void Draw(Pixel* out, int n) const;
    // The most pixels Draw takes at once on this CPU (16, 8 or 1), within
    // the cap set by CapLanes (which lets tests compare every path the CPU
    // has with the one-at-a-time loop).
    static int Lanes();
    static void CapLanes(int lanes);
    // The same one pixel at a time, from pixel `from` on (what Draw gives
    // wherever wide steps cannot go).
    void DrawPixelByPixel(Pixel* out, int n, int from = 0) const;

private:
    // Pixels [from, to) one at a time.
    void DrawSpan(Pixel* out, int from, int to) const;
    void DrawWide(Pixel* out, int n, int lanes) const;
    // Pixels [a, b), all reading inside the readable texels, eight or
    // sixteen at a time.
    void DrawInside8(Pixel* out, int a, int b) const;
    void DrawInside16(Pixel* out, int a, int b) const;
    // The same for a row along one line of texels (dv == 0) stepping under
    // two texels a pixel: each sixteen pixels' texels come from two
    // contiguous loads per line instead of one load per pixel.
    void DrawAlongLine16(Pixel* out, int a, int b) const;
};

}  // namespace engine
