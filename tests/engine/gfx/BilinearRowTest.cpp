#include "engine/gfx/BilinearRow.h"

#include "engine/gfx/DrawCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// A picture with clear surroundings, soft edges and hard colour: every kind
// of texel neighbourhood a sprite has.
std::vector<Pixel> Picture(int w, int h) {
    std::vector<Pixel> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            const float a = std::clamp((0.45f - std::sqrt(dx * dx + dy * dy)) * 12, 0.0f, 1.0f);
            const uint8_t al = uint8_t(std::lround(a * 255));
            auto ch = [al](int v) { return uint8_t(v * al / 255); };
            px[size_t(y) * size_t(w) + size_t(x)] = PackPixel(ch(x * 7 % 256), ch(y * 5 % 256), ch((x ^ y) & 255), al);
        }
    return px;
}

// A row over a picture `w` texels wide, reading only `readable`, with a tint
// per channel (256: none).
BilinearRow RowOver(const std::vector<Pixel>& pic, int w, RectI readable, uint32_t tr, uint32_t tg, uint32_t tb,
                    uint32_t ta) {
    BilinearRow row;
    row.texels = pic.data();
    row.stride = w;
    row.cx0 = readable.x, row.cx1 = readable.x + readable.w - 1;
    row.cy0 = readable.y, row.cy1 = readable.y + readable.h - 1;
    row.tr = tr, row.tg = tg, row.tb = tb, row.ta = ta;
    row.tinted = tr != 256 || tg != 256 || tb != 256 || ta != 256;
    return row;
}

// Lays the row over a destination of translucent and opaque pixels by every
// path the CPU has and compares each with the one-pixel-at-a-time loop.
void ExpectEveryPathMatches(const BilinearRow& row, int n, const std::string& what) {
    std::vector<Pixel> dst(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) dst[size_t(i)] = i % 3 == 0 ? PackPixel(10, 200, 90, 255) : PackPixel(i % 40, 0, i % 50, uint8_t(i * 5));
    std::vector<Pixel> want = dst;
    row.DrawPixelByPixel(want.data(), n);
    for (int lanes = BilinearRow::Lanes(); lanes > 1; lanes /= 2) {
        BilinearRow::CapLanes(lanes);
        std::vector<Pixel> got = dst;
        row.Draw(got.data(), n);
        EXPECT_EQ(got, want) << what << ", " << lanes << " at a time";
    }
    BilinearRow::CapLanes(16);
}

// Whatever path a row takes (sixteen or eight pixels at a time, as far as
// the CPU goes), it lays exactly the bytes of the one-pixel-at-a-time loop:
// turned, shrunk, grown, stepping backwards, reading past the readable
// texels on every side, tinted, over translucent and opaque destinations,
// with rows of every length around the steps.
TEST(BilinearRow, EveryPathGivesTheSameBytesAsOnePixelAtATime) {
    const int w = 61, h = 47;
    const std::vector<Pixel> pic = Picture(w, h);
    struct Case {
        const char* what;
        float angle, scale;
        RectI readable;
        uint32_t tr, tg, tb, ta;
    };
    const Case cases[] = {
        {"upright, pixel for pixel", 0, 1, {0, 0, w, h}, 256, 256, 256, 256},
        {"turned", 33, 1, {0, 0, w, h}, 256, 256, 256, 256},
        {"a quarter turn, rows running down a column", 90, 1, {0, 0, w, h}, 256, 256, 256, 256},
        {"turned backwards, shrunk", -140, 0.31f, {0, 0, w, h}, 256, 256, 256, 256},
        {"grown past the edges", 71, 3.7f, {0, 0, w, h}, 256, 256, 256, 256},
        {"inside an atlas cell", 12, 0.8f, {9, 5, 30, 20}, 256, 256, 256, 256},
        {"tinted and faded", 200, 1.3f, {0, 0, w, h}, 230, 128, 17, 140},
        {"a single texel readable", 45, 2, {20, 20, 1, 1}, 256, 256, 256, 256},
    };
    std::mt19937 rng(5);
    for (const Case& c : cases) {
        BilinearRow row = RowOver(pic, w, c.readable, c.tr, c.tg, c.tb, c.ta);
        const double rad = c.angle * 3.14159265358979 / 180;
        row.du = std::llround(std::cos(rad) / c.scale * 65536);
        row.dv = std::llround(std::sin(rad) / c.scale * 65536);
        for (int start = 0; start < 24; ++start) {
            // Rows of every length around the eight-pixel step, from all over the picture and off it.
            const int n = 1 + start * 7 % 83;
            row.fu = int64_t(rng() % (w * 2 * 65536)) - w / 2 * 65536;
            row.fv = int64_t(rng() % (h * 2 * 65536)) - h / 2 * 65536;
            ExpectEveryPathMatches(row, n, std::string(c.what) + ", row " + std::to_string(start) + " of " + std::to_string(n) + " pixels");
        }
    }
}


// A picture only moved or scaled (no turn) reads one line of texels along a
// row, its columns stepping evenly: moved by fractions of a texel, grown,
// shrunk to just over half (the most texels sixteen pixels may span),
// mirrored, clamped to an atlas cell, a single line or column, tinted, at
// every row length around the steps.
TEST(BilinearRow, RowsAlongOneLineOfTexelsGiveTheSameBytesAsOnePixelAtATime) {
    const int w = 61, h = 47;
    const std::vector<Pixel> pic = Picture(w, h);
    struct Case {
        const char* what;
        int64_t du;
        RectI readable;
        uint32_t tr, tg, tb, ta;
    };
    const Case cases[] = {
        {"moved only", 65536, {0, 0, w, h}, 256, 256, 256, 256},
        {"grown", 23000, {0, 0, w, h}, 256, 256, 256, 256},
        {"shrunk", 100000, {0, 0, w, h}, 256, 256, 256, 256},
        {"shrunk to just over half", (int64_t(2) << 16) - 1, {0, 0, w, h}, 256, 256, 256, 256},
        {"shrunk to half, wider than sixteen pixels read at once", int64_t(2) << 16, {0, 0, w, h}, 256, 256, 256, 256},
        {"mirrored", -65536, {0, 0, w, h}, 256, 256, 256, 256},
        {"mirrored and shrunk", -120000, {0, 0, w, h}, 256, 256, 256, 256},
        {"inside an atlas cell", 70000, {9, 5, 30, 20}, 256, 256, 256, 256},
        {"one line readable", 65536, {3, 20, 50, 1}, 256, 256, 256, 256},
        {"one column readable", 40000, {30, 0, 1, h}, 256, 256, 256, 256},
        {"tinted and faded", 65536, {0, 0, w, h}, 230, 128, 17, 140},
        {"mirrored, tinted", -90000, {2, 2, 40, 40}, 256, 90, 256, 200},
    };
    const int64_t fractions[] = {0, 1, 0x8000, 0x4321, 0xFFFF};
    for (const Case& c : cases) {
        BilinearRow row = RowOver(pic, w, c.readable, c.tr, c.tg, c.tb, c.ta);
        row.du = c.du, row.dv = 0;
        for (int start = 0; start < 40; ++start) {
            const int n = 1 + start * 11 % 97;
            // Starting off the picture's left, inside it and past its right.
            const int64_t fraction = fractions[start % 5];
            row.fu = (int64_t(start * 13 % (w + 20)) - 10) * 65536 + fraction;
            row.fv = (int64_t(start * 7 % (h + 6)) - 3) * 65536 + fractions[(start + 2) % 5];
            ExpectEveryPathMatches(row, n, std::string(c.what) + ", row " + std::to_string(start) + " of " + std::to_string(n) + " pixels");
        }
    }
}

}  // namespace
}  // namespace engine
