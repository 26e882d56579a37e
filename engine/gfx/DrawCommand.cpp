/*
 * Turns sprites, partial fills and 9-slice panels into textured quads, and supplies the transform
 * and rectangle arithmetic for them. Each builder combines the caller's transform with a shift
 * from bitmap to sprite coordinates, then SetQuad writes the common fields. The fill builder
 * afterwards narrows the sampled area or adds a radial sweep. A false or zero result means there
 * is nothing to draw, and the output is then not to be used.
 */
#include "engine/gfx/DrawCommand.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---- Affine2D -------------------------------------------------------------

Affine2D Affine2D::Rotate(float degrees) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // At 90 degrees the point (1, 0) goes to (0, 1), which is downwards on screen.
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2D Affine2D::PlaceSprite(const engine::Sprite& s, Vec2 pos, Vec2 scale, float degrees) {
    Vec2 p = s.PivotPixels();
    // Read from right to left: the pivot moves to the origin, where scaling and rotation leave it
    // in place, and is then carried to pos.
    return Translate(pos.x, pos.y) * Rotate(degrees) * Scale(scale.x, scale.y) * Translate(-p.x, -p.y);
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float id = 1.0f / det;
    Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The translation is undone in the inverted axes. For scale 2 and tx 10, r.a is 0.5 and r.tx
    // is -5, so 10 maps back to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

RectI Intersect(const RectI& a, const RectI& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a size of zero, not a negative one, so loops over the
    // result run no times.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// ---- building commands -----------------------------------------------------

namespace {

// A region of the picture's bitmap, drawn with m (which maps bitmap pixels).
void SetQuad(DrawCommand& out, const std::shared_ptr<const Bitmap>& bmp, const RectI& r, const Affine2D& m,
             const Color& tint, const RectI& clip) {
    out.kind = DrawCommand::Kind::Quad;
    out.texture = bmp;
    out.u0 = float(r.x);
    out.v0 = float(r.y);
    out.u1 = float(r.x + r.w);
    out.v1 = float(r.y + r.h);
    out.clamp = r;
    out.toTarget = m;
    out.tint = tint;
    out.clip = clip;
    // Reset so that a reused command does not keep an earlier sweep; Filled turns it on again
    // after this call.
    out.radial = false;
}

}  // namespace

bool DrawCommand::Sprite(const engine::Sprite& sp, const Affine2D& m, const Color& tint, const RectI& clip,
                         DrawCommand& out) {
    if (!sp.bitmap) return false;
    // Cropping keeps clamp on texels that exist. The transform below still uses the uncropped
    // corner, so the remaining part stays in its place.
    RectI s = Intersect(sp.rect, {0, 0, sp.bitmap->width, sp.bitmap->height});
    if (s.w <= 0 || s.h <= 0) return false;
    // Sprite coordinates start at the region's corner; bitmap ones at the bitmap's.
    SetQuad(out, sp.bitmap, s, m * Affine2D::Translate(-float(sp.rect.x), -float(sp.rect.y)), tint, clip);
    return true;
}

bool DrawCommand::Filled(const engine::Sprite& sp, const Affine2D& m, const Color& tint, const FillAmount& f,
                         const RectI& clip, DrawCommand& out) {
    if (!sp.bitmap || sp.rect.w <= 0 || sp.rect.h <= 0) return false;
    float amount = Clamp01(f.amount);
    if (amount <= 0) return false;
    const RectI& r = sp.rect;
    SetQuad(out, sp.bitmap, r, m * Affine2D::Translate(-float(r.x), -float(r.y)), tint, clip);
    // Linear fills cut the sampled area without moving the picture: 200 texels at amount 0.25 from
    // the right show the last 50. The clamp stays at the full region, so filtering at the cut can
    // still blend with the hidden texels beside it.
    switch (f.method) {
        case FillMethod::Horizontal:
            if (f.origin == 1) out.u0 = out.u1 - r.w * amount;
            else out.u1 = out.u0 + r.w * amount;
            break;
        case FillMethod::Vertical:
            if (f.origin == 1) out.v1 = out.v0 + r.h * amount;  // from the top
            else out.v0 = out.v1 - r.h * amount;                // from the bottom
            break;
        case FillMethod::Radial360:
            // A full sweep hides nothing and stays a plain quad, which spares the angle test for
            // each pixel.
            if (amount < 1) {
                out.radial = true;
                out.fill = f;
                out.fill.amount = amount;
                out.fillRect = r;
            }
            break;
    }
    return true;
}

int DrawCommand::Sliced(const engine::Sprite& sp, const RectF& dest, const Color& tint, const Affine2D& post,
                        const RectI& clip, DrawCommand* out) {
    if (!sp.bitmap || dest.w <= 0 || dest.h <= 0) return 0;
    const RectI& r = sp.rect;
    if (!sp.border.Any()) {
        Affine2D m = post * Affine2D::Translate(dest.x, dest.y) * Affine2D::Scale(dest.w / r.w, dest.h / r.h);
        return Sprite(sp, m, tint, clip, out[0]) ? 1 : 0;
    }
    const SliceBorder& b = sp.border;
    // Borders of 20 and 20 in a dest 20 wide give kx = 0.5: the corners become 10 wide each and
    // the middle column vanishes. The std::max avoids dividing by zero when one axis has no
    // borders.
    float kx = std::min(1.0f, dest.w / float(std::max(1, b.left + b.right)));
    float ky = std::min(1.0f, dest.h / float(std::max(1, b.top + b.bottom)));
    float sx[4] = {0, float(b.left), float(r.w - b.right), float(r.w)};
    float sy[4] = {0, float(b.top), float(r.h - b.bottom), float(r.h)};
    float dx[4] = {dest.x, dest.x + b.left * kx, dest.x + dest.w - b.right * kx, dest.x + dest.w};
    float dy[4] = {dest.y, dest.y + b.top * ky, dest.y + dest.h - b.bottom * ky, dest.y + dest.h};
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            float sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            float dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
            // Skipped pieces do not advance n, so the commands made sit together at the front of
            // out.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            RectI piece{r.x + int(sx[i]), r.y + int(sy[j]), int(sw), int(sh)};
            // Each piece has its own scale from source to dest size. SetQuad also makes the piece
            // its own clamp, so a stretched centre does not blend in border texels.
            Affine2D m = post * Affine2D::Translate(dx[i], dy[j]) * Affine2D::Scale(dw / sw, dh / sh) *
                         Affine2D::Translate(-float(piece.x), -float(piece.y));
            SetQuad(out[n++], sp.bitmap, piece, m, tint, clip);
        }
    return n;
}

std::array<Vec2, 4> DrawCommand::Corners() const {
    return {toTarget.Apply({u0, v0}), toTarget.Apply({u1, v0}), toTarget.Apply({u1, v1}), toTarget.Apply({u0, v1})};
}

}  // namespace engine
