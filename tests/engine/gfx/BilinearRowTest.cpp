#include "engine/gfx/BilinearRow.h"

#include "engine/gfx/DrawCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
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
        BilinearRow row;
        row.texels = pic.data();
        row.stride = w;
        row.cx0 = c.readable.x, row.cx1 = c.readable.x + c.readable.w - 1;
        row.cy0 = c.readable.y, row.cy1 = c.readable.y + c.readable.h - 1;
        row.tr = c.tr, row.tg = c.tg, row.tb = c.tb, row.ta = c.ta;
        row.tinted = c.tr != 256 || c.tg != 256 || c.tb != 256 || c.ta != 256;
        const double rad = c.angle * 3.14159265358979 / 180;
        row.du = std::llround(std::cos(rad) / c.scale * 65536);
        row.dv = std::llround(std::sin(rad) / c.scale * 65536);
        for (int start = 0; start < 24; ++start) {
            // Rows of every length around the eight-pixel step, from all over the picture and off it.
            const int n = 1 + start * 7 % 83;
            row.fu = int64_t(rng() % (w * 2 * 65536)) - w / 2 * 65536;
            row.fv = int64_t(rng() % (h * 2 * 65536)) - h / 2 * 65536;
            std::vector<Pixel> dst;
            dst.resize(size_t(n));
            for (int i = 0; i < n; ++i) dst[size_t(i)] = i % 3 == 0 ? PackPixel(10, 200, 90, 255) : PackPixel(i % 40, 0, i % 50, uint8_t(i * 5));
            std::vector<Pixel> want = dst;
            row.DrawPixelByPixel(want.data(), n);
            for (int lanes = BilinearRow::Lanes(); lanes > 1; lanes /= 2) {
                BilinearRow::CapLanes(lanes);
                std::vector<Pixel> got = dst;
                row.Draw(got.data(), n);
                ASSERT_EQ(got, want) << c.what << ", row " << start << " of " << n << " pixels, " << lanes << " at a time";
            }
            BilinearRow::CapLanes(16);
        }
    }
}

}  // namespace
}  // namespace engine
