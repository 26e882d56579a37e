/*
 * Converts between straight-alpha colours and packed premultiplied pixels, and fills or shrinks a
 * buffer of them. Averaging works directly on the packed channels because they are already
 * weighted by alpha, so transparent pixels add no colour of their own.
 */
#include "engine/gfx/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t ToByte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

Pixel PremultipliedPixel(const Color& c) {
    // Alpha is clamped before it multiplies the colour, so an alpha above 1 cannot brighten it.
    // Red 1 at alpha 0.5 gives 127.5, stored as 128 in both the red and alpha bytes.
    float a = Clamp01(c.a);
    return PackPixel(ToByte(c.r * a), ToByte(c.g * a), ToByte(c.b * a), ToByte(a));
}

Color PixelToColor(Pixel p) {
    float a = PixelA(p) / 255.0f;
    // Zero alpha leaves no colour to recover and would divide by zero.
    if (a <= 0) return Color::Clear();
    return {std::min(1.0f, PixelR(p) / 255.0f / a), std::min(1.0f, PixelG(p) / 255.0f / a),
            std::min(1.0f, PixelB(p) / 255.0f / a), a};
}

Bitmap::Bitmap(int w, int h, Pixel fill)
    : width(std::max(0, w)), height(std::max(0, h)), pixels(size_t(width) * size_t(height), fill) {}

void Bitmap::Fill(Pixel p) { std::fill(pixels.begin(), pixels.end(), p); }

Bitmap Bitmap::Downscaled(int w, int h) const {
    Bitmap out(w, h);
    if (Empty() || out.Empty()) return out;
    const double sx = double(width) / w, sy = double(height) / h;
    for (int y = 0; y < h; ++y) {
        double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < w; ++x) {
            double x0 = x * sx, x1 = (x + 1) * sx;
            double acc[4] = {0, 0, 0, 0}, area = 0;
            for (int yy = int(y0); yy < std::min(height, int(std::ceil(y1))); ++yy) {
                // Height of the overlap between source row and output box. Shrinking 5 rows to 2
                // makes each box 2.5 high: the first weighs its rows 1, 1, 0.5 and the second 0.5,
                // 1, 1.
                double wy = std::min(y1, yy + 1.0) - std::max(y0, double(yy));
                for (int xx = int(x0); xx < std::min(width, int(std::ceil(x1))); ++xx) {
                    double wgt = wy * (std::min(x1, xx + 1.0) - std::max(x0, double(xx)));
                    Pixel p = At(xx, yy);
                    acc[0] += wgt * PixelR(p);
                    acc[1] += wgt * PixelG(p);
                    acc[2] += wgt * PixelB(p);
                    acc[3] += wgt * PixelA(p);
                    area += wgt;
                }
            }
            auto b = [&](int i) { return uint8_t(std::lround(std::min(255.0, acc[i] / area))); };
            out.At(x, y) = PackPixel(b(0), b(1), b(2), b(3));
        }
    }
    return out;
}

}  // namespace engine
