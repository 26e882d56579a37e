/*
 * Rasterises on the CPU into a premultiplied pixel buffer. Sprite calls are turned into
 * DrawCommands carrying the current clip, the same form a recorded FrameDrawList holds, and Draw
 * sends each one to a clear, a solid fill or DrawRegion. DrawRegion walks canvas rows, maps them
 * back into the bitmap with the inverse transform and blends the samples over what is there, so
 * drawing order matters. Clips stay in canvas coordinates and Row subtracts top_ to find the
 * buffer row, so a banded picture needs its drawing repeated after each MoveBand.
 */
#include "engine/gfx/Canvas.h"

#include "engine/gfx/BilinearRow.h"
#include "engine/gfx/PixelMath.h"
#include "engine/gfx/FrameDrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// ---- pixel helpers --------------------------------------------------------

namespace {

// Multipliers run to 256 so that the shift by 8 in Apply leaves a byte unchanged at full strength;
// with 255, a byte of 255 would come out as 254. Colour is multiplied by the tint's alpha here
// because the pixels it scales are premultiplied.
struct Tint {
    uint32_t r, g, b, a;  // 0..256
    bool plain;
    explicit Tint(const Color& c) {
        float al = Clamp01(c.a);
        r = uint32_t(std::lround(Clamp01(c.r) * al * 256));
        g = uint32_t(std::lround(Clamp01(c.g) * al * 256));
        b = uint32_t(std::lround(Clamp01(c.b) * al * 256));
        a = uint32_t(std::lround(al * 256));
        plain = r == 256 && g == 256 && b == 256 && a == 256;
    }
    Pixel Apply(Pixel p) const {
        return PackPixel(uint8_t((PixelR(p) * r) >> 8), uint8_t((PixelG(p) * g) >> 8),
                         uint8_t((PixelB(p) * b) >> 8), uint8_t((PixelA(p) * a) >> 8));
    }
};

// Narrows [lo, hi) to the x where base + k*x lies in [vmin, vmax).
inline void Constrain(float k, float base, float vmin, float vmax, float& lo, float& hi) {
    // The coordinate hardly changes along the row, so the row is either wholly inside or wholly
    // outside. Setting hi below lo marks it empty and avoids a division by almost zero.
    if (std::fabs(k) < 1e-9f) {
        if (base < vmin || base >= vmax) hi = lo - 1;
        return;
    }
    // With k = 0.5, base = -2 and the range [0, 10), x runs from 4 to 24. A negative k meets vmax
    // first, hence the swap.
    float t1 = (vmin - base) / k, t2 = (vmax - base) / k;
    if (k < 0) std::swap(t1, t2);
    lo = std::max(lo, t1);
    hi = std::min(hi, t2);
}

// Fraction (0..1) of the sweep at which direction (dx, dy) is reached.
inline float RadialFraction(float dx, float dy, int origin, bool clockwise) {
    static const float kStart[4] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left
    // With y down, angles from atan2 grow clockwise on screen. Starting at the top (origin 2) and
    // going clockwise, the direction to the right is 0 - (-90) = 90 degrees, a fraction of 0.25;
    // counter-clockwise it is 0.75.
    float ang = std::atan2(dy, dx) - kStart[origin & 3];
    if (!clockwise) ang = -ang;
    ang = std::fmod(ang, 2 * kPi);
    // fmod keeps the sign of its input, so negative angles are brought into one positive turn.
    if (ang < 0) ang += 2 * kPi;
    return ang / (2 * kPi);
}

}  // namespace

// ---- Canvas ----------------------------------------------------------------

Canvas::Canvas(int width, int height) : Canvas(Bitmap(width, height)) {}

// height_ reads the moved-in bitmap, which works because target_ is declared first and therefore
// initialised first.
Canvas::Canvas(Bitmap target) : target_(std::move(target)), height_(target_.height) { ResetClip(); }

Canvas::Canvas(int width, int height, int bandRows)
    : Canvas(Bitmap(width, std::clamp(bandRows, 0, std::max(0, height)))) {
    // The delegated constructor took the band's rows for the canvas height; the full height
    // replaces it here.
    height_ = height;
    ResetClip();
}

void Canvas::MoveBand(int top) {
    // top_ has to change before ResetClip, which derives the clip from it. On a canvas 1000 high
    // with a band of 300 rows, top 900 leaves a clip of rows 900 to 999.
    top_ = top;
    target_.Fill(0);
    clipStack_.clear();
    ResetClip();
}

// Replaces the current clip, so it can also widen it; PushClip can only narrow.
void Canvas::SetClip(const RectI& r) { clip_ = Intersect(r, Bounds()); }
void Canvas::ResetClip() { clip_ = Bounds(); }

void Canvas::PushClip(const RectI& r) {
    clipStack_.push_back(clip_);
    clip_ = Intersect(clip_, r);
}

void Canvas::PopClip() {
    // A pop without a matching push falls back to all the rows held.
    if (clipStack_.empty()) {
        ResetClip();
        return;
    }
    clip_ = clipStack_.back();
    clipStack_.pop_back();
}

void Canvas::Clear(const Color& c) {
    Pixel p = PremultipliedPixel(c);
    for (int y = clip_.y; y < clip_.y + clip_.h; ++y)
        std::fill_n(Row(y) + clip_.x, clip_.w, p);
}

void Canvas::FillRect(const RectF& r, const Color& c) {
    Pixel p = PremultipliedPixel(c);
    if (PixelA(p) == 0) return;
    // A pixel belongs to the rect when its centre does, left edge included and right edge
    // excluded. From x = 1.5 with width 2 this gives pixels 1 and 2, so rects sharing an edge
    // neither overlap nor leave a gap.
    int x0 = std::max(clip_.x, int(std::ceil(r.x - 0.5f)));
    int x1 = std::min(clip_.x + clip_.w, int(std::ceil(r.x + r.w - 0.5f)));
    int y0 = std::max(clip_.y, int(std::ceil(r.y - 0.5f)));
    int y1 = std::min(clip_.y + clip_.h, int(std::ceil(r.y + r.h - 0.5f)));
    for (int y = y0; y < y1; ++y) {
        Pixel* row = Row(y);
        // An opaque colour can overwrite without blending. The std::max keeps the range from
        // running backwards when the rect lies outside the clip.
        if (PixelA(p) == 255)
            std::fill(row + x0, row + std::max(x0, x1), p);
        else
            for (int x = x0; x < x1; ++x) row[x] = Over(p, row[x]);
    }
}

// Here m maps whole-bitmap coordinates, unlike DrawSprite, whose coordinates start at the region's
// corner. Cropping src to the bitmap keeps sampling on existing texels.
void Canvas::DrawBitmap(const Bitmap& bmp, const RectI& src, const Affine2D& m, const Color& tint) {
    RectI s = Intersect(src, {0, 0, bmp.width, bmp.height});
    if (s.w <= 0 || s.h <= 0) return;
    DrawRegion(bmp, {float(s.x), float(s.y), float(s.x + s.w), float(s.y + s.h), s}, m, tint, nullptr, s);
}

void Canvas::DrawSprite(const Sprite& sp, const Affine2D& m, const Color& tint) {
    DrawCommand cmd;
    if (DrawCommand::Sprite(sp, m, tint, clip_, cmd)) Draw(cmd);
}

void Canvas::DrawSpriteFilled(const Sprite& sp, const Affine2D& m, const Color& tint, const FillAmount& f) {
    DrawCommand cmd;
    if (DrawCommand::Filled(sp, m, tint, f, clip_, cmd)) Draw(cmd);
}

void Canvas::DrawSliced(const Sprite& sp, const RectF& dest, const Color& tint, const Affine2D& post) {
    std::array<DrawCommand, 9> pieces;
    int n = DrawCommand::Sliced(sp, dest, tint, post, clip_, pieces);
    for (int i = 0; i < n; ++i) Draw(pieces[size_t(i)]);
}

void Canvas::Draw(const DrawCommand& cmd) {
    const RectI saved = clip_;
    // The command's clip stands in for the canvas's own instead of intersecting it, since it was
    // fixed when the command was built. The saved clip returns afterwards, so playing a list
    // leaves the canvas clip as it was.
    clip_ = Intersect(cmd.clip, Bounds());
    switch (cmd.kind) {
        case DrawCommand::Kind::Clear: Clear(cmd.tint); break;
        case DrawCommand::Kind::Solid: FillRect({cmd.u0, cmd.v0, cmd.u1 - cmd.u0, cmd.v1 - cmd.v0}, cmd.tint); break;
        case DrawCommand::Kind::Quad:
            if (cmd.texture)
                DrawRegion(*cmd.texture, {cmd.u0, cmd.v0, cmd.u1, cmd.v1, cmd.clamp}, cmd.toTarget, cmd.tint,
                           cmd.radial ? &cmd.fill : nullptr, cmd.fillRect);
            break;
    }
    clip_ = saved;
}

void Canvas::Draw(const FrameDrawList& list) {
    for (const DrawCommand& cmd : list.Commands()) Draw(cmd);
}

void Canvas::DrawRegion(const Bitmap& bmp, const Region& rg, const Affine2D& m, const Color& tintColor,
                        const FillAmount* radial, const RectI& fillRect) {
    if (rg.u1 <= rg.u0 || rg.v1 <= rg.v0 || clip_.w <= 0 || clip_.h <= 0) return;
    Tint tint(tintColor);
    if (tint.a == 0) return;
    // A transform that flattens the quad to a line or point covers no area and has no usable
    // inverse.
    if (std::fabs(m.Determinant()) < 1e-9f) return;
    const Affine2D inv = m.Inverse();

    // Bounding rows of the transformed quad.
    Vec2 q[4] = {m.Apply({rg.u0, rg.v0}), m.Apply({rg.u1, rg.v0}), m.Apply({rg.u1, rg.v1}), m.Apply({rg.u0, rg.v1})};
    float minY = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), maxY = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    int y0 = std::max(clip_.y, int(std::floor(minY)));
    int y1 = std::min(clip_.y + clip_.h, int(std::ceil(maxY)));
    const int cx0 = rg.clamp.x, cx1 = rg.clamp.x + rg.clamp.w - 1;
    const int cy0 = rg.clamp.y, cy1 = rg.clamp.y + rg.clamp.h - 1;
    const Pixel* texels = bmp.pixels.data();
    const int stride = bmp.width;

    // An unscaled, unrotated blit on whole pixels needs no filtering.
    const bool blit = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.tx == std::floor(m.tx) &&
                      m.ty == std::floor(m.ty) && !radial;
    // Texel steps per canvas pixel in 16.16 fixed point: a sprite drawn at double size has inv.a =
    // 0.5, a step of 32768.
    const int64_t du = int64_t(std::llround(double(inv.a) * 65536.0));
    const int64_t dv = int64_t(std::llround(double(inv.b) * 65536.0));
    BilinearRow row;
    row.texels = texels;
    row.stride = stride;
    row.cx0 = cx0, row.cx1 = cx1, row.cy0 = cy0, row.cy1 = cy1;
    row.du = du, row.dv = dv;
    row.tr = tint.r, row.tg = tint.g, row.tb = tint.b, row.ta = tint.a;
    row.tinted = !tint.plain;

    for (int y = y0; y < y1; ++y) {
        const float py = y + 0.5f;
        // The row starts unbounded and is cut to the x where both u and v lie in the sampled area,
        // so the pixel loops need no inside test even for a rotated quad.
        float lo = -std::numeric_limits<float>::infinity(), hi = std::numeric_limits<float>::infinity();
        Constrain(inv.a, inv.c * py + inv.tx, rg.u0, rg.u1, lo, hi);
        Constrain(inv.b, inv.d * py + inv.ty, rg.v0, rg.v1, lo, hi);
        if (!(hi > lo)) continue;
        // The infinities are capped before conversion, since a float outside int's range has no
        // defined int value. Rounding follows the same pixel-centre rule as FillRect.
        int xs = std::max(clip_.x, int(std::ceil(std::max(lo, -1e8f) - 0.5f)));
        int xe = std::min(clip_.x + clip_.w, int(std::ceil(std::min(hi, 1e8f) - 0.5f)));
        if (xe <= xs) continue;
        Pixel* out = Row(y);

        if (blit) {
            // Whole-pixel offsets map each canvas pixel to one texel: with m.tx = 10, canvas x 12
            // reads column 2. The clamp holds reads inside the region.
            int sy = std::clamp(int(std::floor(py - m.ty)), cy0, cy1);
            const Pixel* srow = texels + size_t(sy) * stride;
            int off = -int(m.tx);
            for (int x = xs; x < xe; ++x) {
                Pixel s = srow[std::clamp(x + off, cx0, cx1)];
                if (!tint.plain) s = tint.Apply(s);
                out[x] = Over(s, out[x]);
            }
            continue;
        }

        // Sampling starts at the first visible pixel, and afresh on each row, so rounding in the
        // fixed-point steps cannot build up from row to row.
        const float px = xs + 0.5f;
        // Texel centres sit at +0.5: shift so integer parts index texels.
        double u = double(inv.a) * px + double(inv.c) * py + inv.tx - 0.5;
        double v = double(inv.b) * px + double(inv.d) * py + inv.ty - 0.5;
        int64_t fu = RoundToInt64(u * 65536.0), fv = RoundToInt64(v * 65536.0);
        if (!radial) {
            row.fu = fu, row.fv = fv;
            row.Draw(out + xs, xe - xs);
            continue;
        }
        for (int x = xs; x < xe; ++x, fu += du, fv += dv) {
            // Adds the half texel back, then scales to -0.5..0.5 around the centre of fillRect.
            // Dividing by width and height separately puts a corner of any rectangle at 45
            // degrees, so the sweep follows the picture's proportions.
            float ru = (float(fu) / 65536.0f + 0.5f - fillRect.x) / fillRect.w - 0.5f;
            float rv = (float(fv) / 65536.0f + 0.5f - fillRect.y) / fillRect.h - 0.5f;
            if (RadialFraction(ru, rv, radial->origin, radial->clockwise) > radial->amount) continue;
            // The right shift rounds down for negative positions too: -0.25 gives texel -1 with
            // weight 192 of 256 towards texel 0.
            int ix = int(fu >> 16), iy = int(fv >> 16);
            uint32_t wx = uint32_t((fu >> 8) & 0xFF), wy = uint32_t((fv >> 8) & 0xFF);
            Pixel p00, p01, p10, p11;
            // A negative difference turns into a huge unsigned value, so one comparison checks
            // both ends. The strict bound leaves room for the texel at +1; a region one texel wide
            // or high goes to the clamped branch.
            if (unsigned(ix - cx0) < unsigned(cx1 - cx0) && unsigned(iy - cy0) < unsigned(cy1 - cy0)) {
                // Inside the region with a texel to the right and below: no clamping.
                const Pixel* ra = texels + size_t(iy) * stride + ix;
                p00 = ra[0], p01 = ra[1], p10 = ra[stride], p11 = ra[stride + 1];
            } else {
                // Edge texels are repeated, so filtering at the border does not pull in neighbours
                // from the same atlas.
                int xa = std::clamp(ix, cx0, cx1), xb = std::clamp(ix + 1, cx0, cx1);
                int ya = std::clamp(iy, cy0, cy1), yb = std::clamp(iy + 1, cy0, cy1);
                const Pixel* ra = texels + size_t(ya) * stride;
                const Pixel* rb = texels + size_t(yb) * stride;
                p00 = ra[xa], p01 = ra[xb], p10 = rb[xa], p11 = rb[xb];
            }
            if ((p00 | p01 | p10 | p11) == 0) continue;  // clear around a picture's shape
            Pixel s = Lerp8(Lerp8(p00, p01, wx), Lerp8(p10, p11, wx), wy);
            if (s == 0) continue;
            if (!tint.plain) s = tint.Apply(s);
            out[x] = Over(s, out[x]);
        }
    }
}

}  // namespace engine
