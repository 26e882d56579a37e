// Software rasteriser into an RGBA8 (premultiplied) framebuffer. Sprites are
// drawn through a 2x3 affine transform with bilinear sampling; 9-slice
// panels, fill amounts (progress bars, radial timers) and a clip rect for
// scroll views are built in. Canvas coordinates: pixels, origin top-left,
// y down.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DrawCommand.h"
#include "engine/gfx/Sprite.h"

namespace engine {

class FrameDrawList;

class Canvas {
public:
    Canvas(int width, int height);
    explicit Canvas(Bitmap target);
    // A width x height canvas of which only a band of `bandRows` rows is
    // held, from row 0 on (MoveBand moves it): everything draws as on the
    // whole canvas, kept to the band's rows. A picture that only goes to a
    // file (a screenshot) is made a band at a time, never whole.
    Canvas(int width, int height, int bandRows);

    int Width() const { return target_.width; }
    int Height() const { return height_; }
    // The rows held: all of them, or the band (its first row is BandTop()).
    Bitmap& Target() { return target_; }
    const Bitmap& Target() const { return target_; }
    int BandTop() const { return top_; }
    // Rows of the band inside the canvas (the last band may be short).
    int BandRows() const { return std::max(0, std::min(target_.height, height_ - top_)); }
    // The band from row `top` on, cleared as a new canvas is.
    void MoveBand(int top);

    // Replaces every pixel inside the clip rect (no blending).
    void Clear(const Color& c);
    // Blends a solid colour over the pixels whose centres lie in the rect.
    void FillRect(const RectF& r, const Color& c);
    // spriteToCanvas maps sprite pixels (0..w, 0..h from the region's
    // top-left corner) to canvas pixels; tint multiplies colour and alpha.
    void DrawSprite(const Sprite& s, const Affine2D& spriteToCanvas, const Color& tint = Color::White());
    // Only the filled part of the sprite, as a progress bar or timer shows it.
    void DrawSpriteFilled(const Sprite& s, const Affine2D& spriteToCanvas, const Color& tint,
                          const FillAmount& fill);
    // Stretches a 9-slice sprite over dest: corners keep their size (shrunk
    // evenly when dest is smaller than the borders), edges and centre stretch.
    // post is applied after the placement (rotation/scale of the whole panel).
    void DrawSliced(const Sprite& s, const RectF& dest, const Color& tint = Color::White(),
                    const Affine2D& post = Affine2D::Identity());
    // One recorded command, inside its own clip (and the canvas).
    void Draw(const DrawCommand& cmd);
    // A whole frame's list, back to front.
    void Draw(const FrameDrawList& list);
    // The raw primitive: a bitmap region through a transform.
    void DrawBitmap(const Bitmap& bmp, const RectI& src, const Affine2D& srcToCanvas,
                    const Color& tint = Color::White());

    // Drawing touches only pixels inside the clip rect (always within the canvas).
    void SetClip(const RectI& r);
    void ResetClip();
    const RectI& Clip() const { return clip_; }
    // Nested clips (scroll view in a scroll view) intersect.
    void PushClip(const RectI& r);
    void PopClip();

private:
    struct Region {
        float u0, v0, u1, v1;  // sampled area, bitmap pixels
        RectI clamp;           // texels that may be read
    };
    void DrawRegion(const Bitmap& bmp, const Region& rg, const Affine2D& m, const Color& tint,
                    const FillAmount* radial, const RectI& fillRect);

    RectI Bounds() const { return {0, top_, target_.width, BandRows()}; }
    Pixel* Row(int y) { return target_.Row(y - top_); }

    Bitmap target_;
    int height_ = 0;
    int top_ = 0;  // the canvas row target_'s first row shows
    RectI clip_;
    std::vector<RectI> clipStack_;
};

}  // namespace engine
