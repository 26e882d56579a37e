// One thing to draw: a textured quad (a region of a picture through an
// affine transform, tinted, clipped), a solid rectangle or a clear. The
// software canvas and the window's renderer both draw these, so what a
// screenshot shows is what the window shows.
#pragma once

#include <array>
#include <memory>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Sprite.h"

namespace engine {

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise on screen (y down) for positive degrees.
    static Affine2D Rotate(float degrees);
    // Places a sprite: its pivot lands on pos, scaled, then rotated about it.
    static Affine2D PlaceSprite(const Sprite& s, Vec2 pos, Vec2 scale = {1, 1}, float degrees = 0);

    // (this * o) applies o first, then this.
    Affine2D operator*(const Affine2D& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Determinant() const { return a * d - b * c; }
    Affine2D Inverse() const;  // identity-sized garbage is never returned: singular -> all zero
};

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
// Radial360: Bottom 0, Right 1, Top 2, Left 3 (where the sweep starts).
struct FillAmount {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1;
    bool clockwise = true;
};

RectI Intersect(const RectI& a, const RectI& b);

struct DrawCommand {
    enum class Kind : uint8_t { Quad, Solid, Clear };
    Kind kind = Kind::Quad;
    // Quad: the picture; its pixels never change once drawn (renderers keep
    // an uploaded copy for as long as the bitmap lives).
    std::shared_ptr<const Bitmap> texture;
    // Quad: the sampled area in bitmap pixels. Solid: the rectangle in target pixels.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    RectI clamp;          // Quad: texels that may be read (keeps atlas neighbours out)
    Affine2D toTarget;    // Quad: bitmap pixels to target pixels
    Color tint = Color::White();  // Quad: multiplies colour and alpha; Solid/Clear: the colour
    RectI clip;           // target pixels outside it stay untouched
    // Radial fill: only the swept part of fillRect (bitmap pixels) shows.
    bool radial = false;
    FillAmount fill;
    RectI fillRect;

    // A sprite through spriteToTarget (sprite pixels from the region's corner).
    // False when nothing would show.
    static bool Sprite(const engine::Sprite& s, const Affine2D& spriteToTarget, const Color& tint,
                       const RectI& clip, DrawCommand& out);
    // Only the filled part of a sprite, as a progress bar or timer shows it.
    static bool Filled(const engine::Sprite& s, const Affine2D& spriteToTarget, const Color& tint,
                       const FillAmount& fill, const RectI& clip, DrawCommand& out);
    // A 9-slice panel stretched over dest as up to nine quads: corners keep
    // their size (shrunk evenly when dest is smaller than the borders), edges
    // and centre stretch; post places the whole panel. Returns the count.
    // `out` has room for nine.
    static int Sliced(const engine::Sprite& s, const RectF& dest, const Color& tint, const Affine2D& post,
                      const RectI& clip, DrawCommand* out);
    static int Sliced(const engine::Sprite& s, const RectF& dest, const Color& tint, const Affine2D& post,
                      const RectI& clip, std::array<DrawCommand, 9>& out) {
        return Sliced(s, dest, tint, post, clip, out.data());
    }

    // The four corners in target pixels, in order (u0,v0) (u1,v0) (u1,v1) (u0,v1).
    std::array<Vec2, 4> Corners() const;
};

}  // namespace engine
