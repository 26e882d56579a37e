/*
 * Checks the canvas by drawing small, mostly solid or four-colour sprites and comparing the
 * resulting pixels with values worked out by hand. The tests go from blending and sampling through
 * clips, partial fills and sliced panels to drawing in bands. The last one records a command list
 * once and replays it on a whole canvas and on band canvases, which must agree exactly. Expected
 * pixels are premultiplied, and an untouched pixel of a new canvas is 0, which the counting checks
 * rely on.
 */
#include "engine/gfx/Canvas.h"

#include "engine/gfx/FrameDrawList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

::testing::AssertionResult Near(Pixel got, Pixel want, int tol = 1) {
    // Compares one byte at a time, so a rounding step in one channel cannot carry into its
    // neighbour. The first channel out of tolerance ends the comparison and is named in the
    // message.
    for (int s = 0; s < 32; s += 8) {
        int g = int((got >> s) & 0xFF), w = int((want >> s) & 0xFF);
        if (std::abs(g - w) > tol)
            return ::testing::AssertionFailure()
                   << "channel " << s / 8 << ": got " << g << " want " << w << std::hex << " (0x" << got
                   << " vs 0x" << want << ")";
    }
    return ::testing::AssertionSuccess();
}

// The pixel is stored as given, so callers must premultiply it. The zero pivot puts the sprite's
// top-left corner at the transform's origin.
Sprite Solid(int w, int h, Pixel p) { return Sprite::FromBitmap("s", Bitmap(w, h, p), {0, 0}); }

TEST(CanvasBlend, SourceOverWithTint) {
    struct Case {
        const char* what;
        Color dst, src, tint;
        Pixel want;
    };
    // For half red over blue, alpha 0.5 becomes 128, so red is 128 and the blue left is 255 * (255
    // - 128) / 255 = 127. Halving an opaque sprite's alpha through the tint must give the same
    // pixel. Onto a clear canvas, half green stays 128 rather than 255, because the result is
    // premultiplied too.
    const Case cases[] = {
        {"opaque replaces", Color::Hex(0x0000FF), Color::Hex(0xFF0000), Color::White(), PackPixel(255, 0, 0, 255)},
        {"half red over blue", Color::Hex(0x0000FF), {1, 0, 0, 0.5f}, Color::White(), PackPixel(128, 0, 127, 255)},
        {"tint alpha halves", Color::Hex(0x0000FF), Color::Hex(0xFF0000), {1, 1, 1, 0.5f}, PackPixel(128, 0, 127, 255)},
        {"tint colour multiplies", Color::Black(), Color::White(), {1, 0.5f, 0, 1}, PackPixel(255, 128, 0, 255)},
        {"onto transparent keeps premultiplied", Color::Clear(), {0, 1, 0, 0.5f}, Color::White(), PackPixel(0, 128, 0, 128)},
        {"invisible tint leaves dst", Color::Hex(0x123456), Color::White(), {1, 1, 1, 0}, PackPixel(0x12, 0x34, 0x56, 255)},
    };
    for (const Case& c : cases) {
        Canvas cv(2, 2);
        cv.Clear(c.dst);
        cv.DrawSprite(Solid(2, 2, PremultipliedPixel(c.src)), Affine2D::Identity(), c.tint);
        EXPECT_TRUE(Near(cv.Target().At(1, 1), c.want)) << c.what;
    }
}

// 2x2 sprite: red green / blue white.
Sprite Checker() {
    // Four different texels make a flip, a turn or a swapped axis show up as a wrong colour.
    Bitmap b(2, 2);
    b.At(0, 0) = PackPixel(255, 0, 0, 255);
    b.At(1, 0) = PackPixel(0, 255, 0, 255);
    b.At(0, 1) = PackPixel(0, 0, 255, 255);
    b.At(1, 1) = PackPixel(255, 255, 255, 255);
    return Sprite::FromBitmap("c", std::move(b), {0, 0});
}

TEST(CanvasSampling, AffineMapsTexelsAndInterpolates) {
    Sprite s = Checker();
    {   // 2x magnification: outer pixels clamp to the corner texels, inner ones blend.
        Canvas cv(4, 4);
        cv.DrawSprite(s, Affine2D::Scale(2, 2));
        // This pixel's centre maps to u = v = 0.25, before the first texel centre at 0.5, so
        // clamping gives the pure corner colour.
        EXPECT_TRUE(Near(cv.Target().At(0, 0), s.bitmap->At(0, 0)));
        EXPECT_TRUE(Near(cv.Target().At(3, 0), s.bitmap->At(1, 0)));
        EXPECT_TRUE(Near(cv.Target().At(0, 3), s.bitmap->At(0, 1)));
        EXPECT_TRUE(Near(cv.Target().At(3, 3), s.bitmap->At(1, 1)));
        // Pixel (1,0) centre maps to u=0.75: 75 % red texel, 25 % green.
        EXPECT_TRUE(Near(cv.Target().At(1, 0), PackPixel(191, 64, 0, 255), 2));
    }
    {   // 90 degrees clockwise about the origin, shifted back into view.
        Canvas cv(2, 2);
        // The right-hand factor applies first. The turn sends (x, y) to (-y, x), so the top-left
        // texel centre (0.5, 0.5) goes to (-0.5, 0.5), and the shift by 2 brings it to (1.5, 0.5),
        // in pixel (1, 0).
        cv.DrawSprite(s, Affine2D::Translate(2, 0) * Affine2D::Rotate(90));
        EXPECT_TRUE(Near(cv.Target().At(1, 0), s.bitmap->At(0, 0)));  // top-left went top-right
        EXPECT_TRUE(Near(cv.Target().At(0, 0), s.bitmap->At(0, 1)));
        EXPECT_TRUE(Near(cv.Target().At(0, 1), s.bitmap->At(1, 1)));
    }
    {   // Whole-pixel offset is an exact copy and nothing outside the quad is touched.
        Canvas cv(4, 4);
        cv.DrawSprite(s, Affine2D::Translate(1, 2));
        EXPECT_EQ(cv.Target().At(1, 2), s.bitmap->At(0, 0));
        EXPECT_EQ(cv.Target().At(2, 3), s.bitmap->At(1, 1));
        // The sprite covers columns 1 to 2 and rows 2 to 3, so these three pixels lie just left of
        // it, just right of it and just above it.
        EXPECT_EQ(cv.Target().At(0, 2), 0u);
        EXPECT_EQ(cv.Target().At(3, 2), 0u);
        EXPECT_EQ(cv.Target().At(1, 1), 0u);
    }
    {   // Pivot placement puts the sprite's centre on the position.
        Sprite centred = s;
        centred.pivot = {0.5f, 0.5f};
        Canvas cv(6, 6);
        // A 2x2 sprite centred on (3, 3) spans 2 to 4 on both axes, so its texels fall on whole
        // pixels and can be compared exactly.
        cv.DrawSprite(centred, Affine2D::PlaceSprite(centred, {3, 3}));
        EXPECT_EQ(cv.Target().At(2, 2), s.bitmap->At(0, 0));
        EXPECT_EQ(cv.Target().At(3, 3), s.bitmap->At(1, 1));
    }
}

TEST(CanvasClip, OnlyInsideClipIsTouchedAndNestedClipsIntersect) {
    Canvas cv(8, 8);
    cv.PushClip({2, 2, 4, 4});
    // The two clips share columns 4 to 5 and rows 2 to 5, which is 2 * 4 = 8 pixels.
    cv.PushClip({4, 0, 8, 8});
    cv.FillRect({0, 0, 8, 8}, Color::White());
    // The slight turn makes the sprite something other than an upright copy, so the clip has to
    // hold for turned quads as well as for the plain fill.
    cv.DrawSprite(Solid(8, 8, PackPixel(255, 0, 0, 255)), Affine2D::Rotate(3));
    int touched = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (cv.Target().At(x, y)) {
                ++touched;
                EXPECT_TRUE(x >= 4 && x < 6 && y >= 2 && y < 6) << x << "," << y;
            }
    // The loop above only shows that nothing leaks out; this count shows that the shared area is
    // completely filled.
    EXPECT_EQ(touched, 8);
    cv.PopClip();
    EXPECT_EQ(cv.Clip(), (RectI{2, 2, 4, 4}));
    cv.PopClip();
    cv.PopClip();  // one too many: back to the whole canvas, no crash
    EXPECT_EQ(cv.Clip(), (RectI{0, 0, 8, 8}));
}

// Counts a pixel of any strength, so one that is only partly covered along a cut counts as a whole
// one.
int CountFilled(const Canvas& cv) {
    int n = 0;
    for (Pixel p : cv.Target().pixels) n += p != 0;
    return n;
}

TEST(CanvasFill, AmountsCoverTheRightPart) {
    struct Case {
        const char* what;
        FillAmount fill;
        int wantPixels;
        Vec2 inside, outside;  // one pixel expected filled, one expected empty
    };
    // The canvas has 400 pixels, so the wanted count is 400 times the amount. The count alone
    // cannot tell left from right or one turning direction from the other, so the two probe pixels
    // do. A probe at -1 is skipped, as an empty fill has no inside and a full one no outside.
    const Case cases[] = {
        {"horizontal from left", {FillMethod::Horizontal, 0, 0.5f}, 200, {2, 10}, {17, 10}},
        {"horizontal from right", {FillMethod::Horizontal, 1, 0.25f}, 100, {18, 5}, {10, 5}},
        {"vertical from bottom", {FillMethod::Vertical, 0, 0.25f}, 100, {5, 18}, {5, 10}},
        {"vertical from top", {FillMethod::Vertical, 1, 0.5f}, 200, {5, 2}, {5, 15}},
        {"radial from top, clockwise quarter", {FillMethod::Radial360, 2, 0.25f, true}, 100, {15, 4}, {4, 4}},
        {"radial from top, counter-clockwise quarter", {FillMethod::Radial360, 2, 0.25f, false}, 100, {4, 4}, {15, 4}},
        {"radial from bottom, clockwise half", {FillMethod::Radial360, 0, 0.5f, true}, 200, {4, 10}, {15, 10}},
        {"empty", {FillMethod::Radial360, 0, 0.0f}, 0, {-1, -1}, {10, 10}},
        {"full", {FillMethod::Radial360, 0, 1.0f}, 400, {10, 10}, {-1, -1}},
    };
    for (const Case& c : cases) {
        Canvas cv(20, 20);
        cv.DrawSpriteFilled(Solid(20, 20, PackPixel(255, 255, 255, 255)), Affine2D::Identity(), Color::White(), c.fill);
        // Straight cuts here fall on pixel edges (20 * 0.25 = 5) and must count exactly. A radial
        // cut may run through pixels, so it gets a margin of 4.
        EXPECT_NEAR(CountFilled(cv), c.wantPixels, c.fill.method == FillMethod::Radial360 ? 4 : 0) << c.what;
        if (c.inside.x >= 0) {
            EXPECT_NE(cv.Target().At(int(c.inside.x), int(c.inside.y)), 0u) << c.what;
        }
        if (c.outside.x >= 0) {
            EXPECT_EQ(cv.Target().At(int(c.outside.x), int(c.outside.y)), 0u) << c.what;
        }
    }
}

TEST(CanvasSliced, CornersKeepTheirSizeAndCentreStretches) {
    // 6x6 panel: 2-pixel red border, green centre.
    Bitmap b(6, 6, PackPixel(255, 0, 0, 255));
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x) b.At(x, y) = PackPixel(0, 255, 0, 255);
    Sprite s = Sprite::FromBitmap("p", std::move(b), {0, 0}, {2, 2, 2, 2});
    Canvas cv(20, 12);
    // Two-pixel borders leave columns 2 to 17 and rows 2 to 9 for the stretched centre.
    cv.DrawSliced(s, {0, 0, 20, 12});
    const Pixel red = PackPixel(255, 0, 0, 255), green = PackPixel(0, 255, 0, 255);
    for (int x : {0, 1, 18, 19}) EXPECT_EQ(cv.Target().At(x, 6), red) << x;
    // Columns 2 and 17 touch the border yet must be pure green, so stretching the centre may not
    // blend in red texels.
    for (int x : {2, 10, 17}) EXPECT_EQ(cv.Target().At(x, 6), green) << x;
    for (int y : {0, 1, 10, 11}) EXPECT_EQ(cv.Target().At(10, y), red) << y;
    // Smaller than the borders: the borders shrink and still cover the rect.
    Canvas small(3, 3);
    // The borders need 2 + 2 = 4 pixels each way but get 3.
    small.DrawSliced(s, {0, 0, 3, 3});
    EXPECT_EQ(CountFilled(small), 9);
}

// A canvas that holds a band of rows draws, on them, the very pixels of the
// whole canvas: every kind of command, clips, a rotated and a half-covered
// quad, and bands that split a picture, a clip or a fill anywhere.
TEST(CanvasBand, EveryBandHoldsTheRowsOfTheWholeCanvas) {
    // Neither 6 nor 16 divides 53, so the last band is a short one: both end with the 5 rows from
    // 48 on.
    constexpr int kW = 37, kH = 53;
    Bitmap pattern(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) pattern.At(x, y) = PackPixel(uint8_t(x * 28), uint8_t(y * 36), 90, 200);
    const Sprite picture = Sprite::FromBitmap("p", std::move(pattern), {0, 0}, {2, 2, 2, 2});
    FrameDrawList list;
    list.Begin(kW, kH);
    list.PushClip({0, 0, kW, 30});  // below it the rows stay as a new canvas has them
    list.Clear(Color::Hex(0x203040));
    list.PopClip();
    // Fractional edges give partly covered pixels, whose strength must not depend on where a band
    // starts.
    list.FillRect({3.3f, 5.6f, 20.2f, 31.7f}, {1, 0.5f, 0, 0.6f});
    list.DrawSprite(picture, Affine2D::Translate(4, 9) * Affine2D::Rotate(0.4f) * Affine2D::Scale(2.3f, 3.1f));
    // This clip covers rows 12 to 31, so the 16-row bands cut it at row 16.
    list.PushClip({5, 12, 25, 20});
    list.DrawSliced(picture, {1.5f, 10.25f, 30, 26}, {0.8f, 1, 1, 0.7f});
    list.PopClip();
    list.DrawSpriteFilled(picture, Affine2D::Translate(10, 30) * Affine2D::Scale(2, 2), Color::White(),
                          {FillMethod::Radial360, 2, 0.6f, true});
    list.DrawSprite(picture, Affine2D::Translate(25, 47));  // runs past the bottom
    Canvas whole(kW, kH);
    whole.Draw(list);
    // One-row bands split everything, while 200 is taller than the canvas and must be cut down to
    // its 53 rows.
    for (int rows : {1, 6, 16, kH, 200}) {
        Canvas band(kW, kH, rows);
        for (int top = 0; top < kH; top += rows) {
            // The same canvas serves each band in turn, so the move has to come before the draw.
            // Nothing of the previous band may remain either: where no command paints below row
            // 30, a leftover pixel would differ from the whole canvas.
            band.MoveBand(top);
            band.Draw(list);
            // Checked before the pixels, because the loops below take their row count from the
            // band and a band that is too short would skip rows unnoticed.
            ASSERT_EQ(band.BandRows(), std::min(rows, kH - top));
            for (int y = 0; y < band.BandRows(); ++y)
                for (int x = 0; x < kW; ++x)
                    ASSERT_EQ(band.Target().At(x, y), whole.Target().At(x, top + y))
                        << "bands of " << rows << ", pixel " << x << "," << top + y;
        }
    }
}

}  // namespace
}  // namespace engine
