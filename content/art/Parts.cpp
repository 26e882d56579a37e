// Monster part drawings, each in its nominal box.
//
// Sections:
//   colours        line widths and the colour of a part by its index
//   heads          head shapes and their features
//   eyes           eye styles, pupils and lids
//   mouths         one drawing per mouth style (MouthPainter)
//   accessories    one drawing per hat, horn or bow (AccPainter)
//   bodies         torso shapes and decor, arms and legs
//   dances         the dance icons and the empty-slot icon
#include "content/art/Parts.h"

#include <cmath>

#include "content/art/ArtNames.h"
#include "content/art/Draw.h"

namespace content::art {

namespace {

// ---- colours ----------------------------------------------------------------------

constexpr double kHeadLine = 20;  // ~6 % of the head's short side after margins
// Eyes and mouths take their lines as multiples of this width and do not scale it with the size of
// the eye or mouth, so small eyes keep lines as heavy as large ones.
constexpr double kFaceLine = 8;
constexpr double kAccLine = 13;
constexpr double kBodyLine = 16;

// 5 shares no factor with 12, so twelve consecutive indices visit the twelve wheel colours once:
// 0, 1, 2, 3 give entries 0, 5, 10, 3. The index must not be negative, since % would then give a
// negative subscript.
Rgb HeadColor(int i) { return kWheel[(i * 5) % 12]; }
// Steps by 7 from entry 2, so 0, 1, 2 give entries 2, 9, 4. A head and a body of the same index
// differ in wheel entry except when i % 6 is 5: for i = 5 both formulas give entry 1.
Rgb BodyColor(int i) { return kWheel[(i * 7 + 2) % 12]; }
// The contrast colour for markings and bands. A channel sum above 2.4 means the colour is nearly
// white and lightening it would hardly show, so a fixed pink stands in. White, with sum 3, takes
// that branch.
Rgb Accent(Rgb c) { return (c.r + c.g + c.b) > 2.4 ? Hex(0xFF5C8A) : Lighter(c, 0.55); }

// Turns hue, saturation and value, with hue as a fraction of a full turn, into RGB. k picks one of
// six hue sectors and f is the position within it. For h = 0.5, s = v = 1: k = 3, f = 0, p = 0, q
// = 1, which gives (0, 1, 1), cyan.
Rgb Hsv(double h, double s, double v) {
    // fmod wraps hues of 1 and above back into the first turn. It keeps the sign of its argument,
    // so the hue passed in must not be negative or the sector number would be wrong.
    h = std::fmod(h, 1.0) * 6;
    int k = int(h);
    double f = h - k, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (k % 6) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

// ---- heads ----------------------------------------------------------------------

void HeadPath(cairo_t* cr, int shape, engine::Random& shapeRng) {
    // Adds the outline of shape 0 to 6 to the current path and paints nothing. Shape 3 draws
    // numbers from shapeRng, so a caller that needs the same blob twice must hand in a freshly
    // seeded generator.
    switch (shape) {
        case 0: Ellipse(cr, 256, 286, 196, 188); break;
        case 1: RoundedRect(cr, 70, 96, 372, 374, 120); break;
        case 2:  // egg: narrow top, full bottom
            cairo_move_to(cr, 256, 86);
            cairo_curve_to(cr, 380, 86, 456, 250, 446, 350);
            cairo_curve_to(cr, 436, 450, 350, 476, 256, 476);
            cairo_curve_to(cr, 162, 476, 76, 450, 66, 350);
            cairo_curve_to(cr, 56, 250, 132, 86, 256, 86);
            cairo_close_path(cr);
            break;
        case 3: Blob(cr, 256, 288, 204, 188, 9, 0.07, shapeRng); break;
        case 4: Ellipse(cr, 256, 300, 226, 168); break;
        case 5: RoundedRect(cr, 100, 70, 312, 408, 150); break;
        default: {  // ghost: dome with a wavy hem
            cairo_move_to(cr, 70, 300);
            cairo_curve_to(cr, 70, 150, 160, 86, 256, 86);
            cairo_curve_to(cr, 352, 86, 442, 150, 442, 300);
            cairo_line_to(cr, 442, 440);
            // The hem runs right to left in four scallops of 93 units: 442 - 4 * 93 = 70, the x
            // where the dome began, so closing the path draws a straight left side. Changing the
            // count means changing the 93 too.
            for (int k = 0; k < 4; ++k) {
                double x1 = 442 - 93 * k, x2 = x1 - 93;
                // Both control points lie at y 490, below the ends at 450, so the scallops bulge
                // downwards to about y 480.
                cairo_curve_to(cr, x1 - 20, 490, x2 + 20, 490, x2, 450);
            }
            cairo_close_path(cr);
        }
    }
}

double HeadTop(int shape) {
    // The highest y of each outline in HeadPath, in the same order: shape 0 is 286 - 188 = 98 and
    // shape 4 is 300 - 168 = 132. Shape 3 is listed without its jitter. Edit the two together, or
    // ears and horns will float above the crown or sink into it.
    static const double top[7] = {98, 96, 86, 100, 132, 70, 86};
    return top[shape];
}

void HeadFeature(cairo_t* cr, int feature, Rgb c, double top, engine::Random& rng) {
    // Features hang off `top`, so one drawing fits the different head shapes. Their roots reach
    // below `top` and rely on the head being painted afterwards to cover them. Feature 0 falls to
    // the default and adds nothing.
    Rgb inner = Accent(c);
    switch (feature) {
        case 1:  // horns
            for (int s : {-1, 1}) {
                auto horn = [&](cairo_t* k) {
                    // The two base corners stay at bx - 42 and bx + 42 on both sides; s moves the
                    // tip outwards, on the right from x 366 to x 436.
                    double bx = 256 + s * 110;
                    cairo_move_to(k, bx - 42, top + 46);
                    cairo_curve_to(k, bx - 30 + s * 20, top - 40, bx + s * 50, top - 70, bx + s * 70, top - 82);
                    cairo_curve_to(k, bx + s * 40, top - 30, bx + 40, top + 10, bx + 42, top + 50);
                    cairo_close_path(k);
                };
                StyledShape(cr, horn, Hex(0xFFF1D6), kHeadLine * 0.8, 256 + s * 110 - 50, top - 80, 120, 130);
            }
            break;
        case 2:  // cat ears
            for (int s : {-1, 1}) {
                double bx = 256 + s * 128;
                auto ear = [&](cairo_t* k) {
                    Polygon(k, {{bx - 70, top + 70}, {bx + s * 26, top - 70}, {bx + 70, top + 70}});
                };
                StyledShape(cr, ear, c, kHeadLine, bx - 70, top - 70, 140, 140, false);
                auto in = [&](cairo_t* k) {
                    Polygon(k, {{bx - 34, top + 50}, {bx + s * 16, top - 24}, {bx + 34, top + 50}});
                };
                // The context may still hold a path, and a fill would paint that as well, so the
                // inner ear starts from an empty one.
                cairo_new_path(cr);
                in(cr);
                SetColor(cr, inner);
                cairo_fill(cr);
            }
            break;
        case 3:  // round bear ears
            for (int s : {-1, 1}) {
                double bx = 256 + s * 150;
                StyledShape(cr, [&](cairo_t* k) { Ellipse(k, bx, top + 20, 62, 60); }, c, kHeadLine, bx - 62,
                            top - 40, 124, 120, false);
                cairo_new_path(cr);
                Ellipse(cr, bx, top + 24, 32, 30);
                SetColor(cr, inner);
                cairo_fill(cr);
            }
            break;
        case 4: {  // tuft of fur
            auto tuft = [&](cairo_t* k) {
                cairo_move_to(k, 186, top + 40);
                cairo_curve_to(k, 190, top - 30, 226, top - 60, 236, top - 20);
                cairo_curve_to(k, 240, top - 90, 290, top - 80, 276, top - 20);
                cairo_curve_to(k, 300, top - 60, 340, top - 30, 326, top + 40);
                cairo_close_path(k);
            };
            StyledShape(cr, tuft, Darker(c, 0.2), kHeadLine * 0.8, 186, top - 90, 150, 130, false);
            break;
        }
        case 5: {  // antenna
            // The one feature that uses rng. The stalk's two strokes and the ball share this
            // value, so they stay joined whichever way the antenna leans.
            double lean = rng.Range(-30, 30);
            cairo_new_path(cr);
            cairo_move_to(cr, 256, top + 30);
            cairo_curve_to(cr, 256, top - 20, 256 + lean, top - 30, 256 + lean, top - 56);
            // An outlined line is made from two strokes along one curve: dark at 22, then colour
            // at 8, which leaves 7 units of dark on either side. The curve is built again for the
            // second stroke.
            Stroke(cr, kOutline, 22);
            cairo_new_path(cr);
            cairo_move_to(cr, 256, top + 30);
            cairo_curve_to(cr, 256, top - 20, 256 + lean, top - 30, 256 + lean, top - 56);
            Stroke(cr, Darker(c, 0.15), 8);
            // Drawn after the stalk, because the stalk ends at top - 56, inside the ball, whose
            // lower edge is at top - 40. The ball hides the cut end.
            StyledShape(cr, [&](cairo_t* k) { Ellipse(k, 256 + lean, top - 66, 26, 26); }, Hex(0xFFC83D),
                        kHeadLine * 0.6, 230 + lean, top - 92, 52, 52);
            break;
        }
        case 6:  // crest of spikes
            for (int k = -2; k <= 2; ++k) {
                // Heights run 42, 56, 70, 56, 42 from left to right. Bases are 64 wide but 52
                // apart, so neighbours overlap by 12 and the spike to the right covers the one
                // before it.
                double bx = 256 + k * 52, h = 70 - std::abs(k) * 14;
                auto spike = [&](cairo_t* q) {
                    Polygon(q, {{bx - 32, top + 40}, {bx, top - h}, {bx + 32, top + 40}});
                };
                StyledShape(cr, spike, inner, kHeadLine * 0.7, bx - 32, top - h, 64, h + 40, false);
            }
            break;
        case 7:  // long bunny ears
            for (int s : {-1, 1}) {
                double bx = 256 + s * 84;
                // Each ear is drawn upright round its own origin and tilted by about 13 degrees,
                // outwards on both sides because s flips the sign. Without the save and restore
                // the second ear would inherit the first one's shift and tilt.
                cairo_save(cr);
                cairo_translate(cr, bx, top + 10);
                cairo_rotate(cr, s * 0.22);
                StyledShape(cr, [&](cairo_t* k) { Ellipse(k, 0, -50, 44, 84); }, c, kHeadLine, -44, -134, 88, 168,
                            false);
                cairo_new_path(cr);
                Ellipse(cr, 0, -50, 20, 60);
                SetColor(cr, inner);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        default: break;
    }
}

}  // namespace

// Shape, feature, pattern and colour follow from the index alone, and rarity adds just the
// flourish at the end. The order matters: features first, then the head over their roots, with
// markings and cheeks painted inside it.
void DrawHead(cairo_t* cr, int i, int rarity) {
    // Generators here are seeded from the index with a different offset for each purpose, so an
    // index gives the same picture on each run and the lean of an antenna does not shift the
    // spots.
    engine::Random rng(1000 + uint64_t(i));
    engine::Random shapeRng(5000 + uint64_t(i));
    const int shape = i % 7;
    // The integer division moves the feature on when the shape comes round again. Indices 0 and 7
    // both have shape 0, but 0 gives feature 0 and 7 gives (21 + 1) % 8 = 6. The pattern uses the
    // same trick with i / 4.
    const int feature = (i * 3 + i / 7) % 8;
    const int pattern = (i * 2 + i / 4) % 5;
    Rgb c = HeadColor(i);
    double top = HeadTop(shape);
    cairo_save(cr);
    // Ears, horns and antennae reach above the crown: shrink about the face
    // so they stay inside the box.
    cairo_translate(cr, 256, 300);
    // Cairo applies the latest transform to points first, so these calls move (256, 300) to the
    // origin, shrink, and move back. A horn tip at y -12, as on the head with top 70, lands at 300
    // - 312 * 0.9, about y 19.
    cairo_scale(cr, 0.9, 0.9);
    cairo_translate(cr, -256, -300);
    // Painted before the head so that its fill hides where ears and horns begin.
    HeadFeature(cr, feature, c, top, rng);
    auto path = [&](cairo_t* k) {
        // A new generator with the same seed on each call makes the path repeatable. The callback
        // may be run for the fill, the clip and the outline, and a generator that carried on would
        // give the blob a different edge each time.
        engine::Random r2(5000 + uint64_t(i));
        HeadPath(k, shape, r2);
    };
    auto decor = [&](cairo_t* k) {
        // Markings are a darker shade of the head, except on dark heads (channel sum under 1.6),
        // where a darker shade would be hard to see and a lighter one is used. Patterns 2 and 3
        // pick their own shades instead of m.
        Rgb m = Darker(c, 0.18);
        if (c.r + c.g + c.b < 1.6) m = Lighter(c, 0.25);
        // Seeded inside the callback, so running the decor again puts the spots in the same
        // places.
        engine::Random pr(9000 + uint64_t(i));
        switch (pattern) {
            case 0: {  // spots away from the face
                // Six candidates, of which those over the face are dropped, so a head may show
                // fewer.
                for (int n = 0; n < 6; ++n) {
                    double a = pr.Range(0, 2 * M_PI);
                    double rr = pr.Range(150, 200);
                    double x = 256 + std::cos(a) * rr, y = 290 + std::sin(a) * rr * 0.95;
                    // A spot at 45 degrees and radius 150 sits at about (362, 391), inside the
                    // face zone, and is skipped. At angle 0 and radius 160 it sits at x 416 and
                    // stays. A skipped spot does not draw its two sizes from pr, so changing this
                    // test also moves the spots after it.
                    if (y > 150 && y < 420 && std::fabs(x - 256) < 150) continue;
                    Ellipse(k, x, y, pr.Range(18, 34), pr.Range(16, 30));
                }
                SetColor(k, m);
                cairo_fill(k);
                break;
            }
            case 1:  // stripes across the crown
                for (int n = 0; n < 3; ++n) {
                    // The stripes run the full width from 0 to 512 and rely on the clip to the
                    // head shape to trim them.
                    cairo_move_to(k, 0, top + 8 + n * 30);
                    cairo_curve_to(k, 170, top - 10 + n * 30, 340, top + 30 + n * 30, 512, top + 10 + n * 30);
                }
                SetColor(k, m);
                cairo_set_line_width(k, 14);
                cairo_stroke(k);
                break;
            case 2:  // lighter face patch
                Ellipse(k, 256, 318, 168, 140);
                SetColor(k, Lighter(c, 0.35));
                cairo_fill(k);
                break;
            case 3:  // freckles under the eyes
                for (int s : {-1, 1})
                    for (int n = 0; n < 3; ++n) Ellipse(k, 256 + s * (126 + n * 16), 278 + (n % 2) * 12, 6, 6);
                SetColor(k, Darker(c, 0.35));
                cairo_fill(k);
                break;
            default: break;
        }
        // Cheeks make every head friendlier.
        for (int s : {-1, 1}) Ellipse(k, 256 + s * 150, 330, 34, 20);
        // Partly transparent, so the head colour and any pattern beneath tint the cheeks. They are
        // painted after the pattern and so lie over it.
        SetColor(k, Hex(0xFF6FA0), 0.45);
        cairo_fill(k);
    };
    // The line width is divided by the 0.9 scale in force, so the outline comes out 20 units wide
    // in the box. The bounding box is fixed in x and at the bottom; its top edge alone follows the
    // shape.
    StyledShape(cr, path, c, kHeadLine / 0.9, 60, top, 392, 476 - top, true, decor);
    cairo_restore(cr);
    // Comes after the restore, so the flourish is laid out over the full 512 box and not the
    // shrunken head.
    RarityFlourish(cr, 512, 512, rarity);
}

// ---- eyes ------------------------------------------------------------------------

namespace {

// A dark disc with a white glint up and to the left. Everything is a fraction of r: for r = 20 the
// glint has radius 6.8 and sits 7 left and 7.6 above the centre.
void Pupil(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    Ellipse(cr, x, y, r, r);
    SetColor(cr, kOutline);
    cairo_fill(cr);
    cairo_new_path(cr);
    Ellipse(cr, x - r * 0.35, y - r * 0.38, r * 0.34, r * 0.34);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// Draws one eye about (x, y), with sizes relative to r. side is -1 for an eye on the left and 1 on
// the right, and styles that are not symmetrical multiply x offsets by it. rng is read by the
// googly style alone.
void OneEye(cairo_t* cr, int style, double x, double y, double r, Rgb iris, engine::Random& rng, int side) {
    const double lw = kFaceLine;
    auto white = [&](double rx, double ry) {
        FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, x, y, rx, ry); }, kWhite, lw);
    };
    switch (style) {
        case 0: white(r, r); Pupil(cr, x, y + r * 0.1, r * 0.5); break;
        case 1:
            white(r, r);
            // Iris and pupil share the same downward offset, so they stay concentric; change both
            // or neither.
            FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, x, y + r * 0.08, r * 0.62, r * 0.62); }, iris, lw * 0.5);
            Pupil(cr, x, y + r * 0.08, r * 0.32);
            break;
        case 2: white(r * 0.72, r * 1.08); Pupil(cr, x, y + r * 0.25, r * 0.42); break;
        case 3:  // sleepy: lid over the top half
            white(r, r);
            Pupil(cr, x, y + r * 0.35, r * 0.42);
            // The lid is a rectangle clipped to the eye's circle, which gives it a round top
            // without a path of its own. The restore must come before the lid's edge is stroked,
            // or the clip would cut off the ends of that line.
            cairo_save(cr);
            cairo_new_path(cr);
            Ellipse(cr, x, y, r, r);
            cairo_clip(cr);
            cairo_new_path(cr);
            // Height 1.05 r from y - r puts the lower edge at y + 0.05 r, the same height as the
            // dark line stroked below. The pupil reaches up to y - 0.07 r, so the lid cuts its top
            // off.
            cairo_rectangle(cr, x - r, y - r, 2 * r, r * 1.05);
            SetColor(cr, iris);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, x - r, y + r * 0.05);
            cairo_line_to(cr, x + r, y + r * 0.05);
            Stroke(cr, kOutline, lw);
            cairo_new_path(cr);
            // The lid covered the inner half of the eye's outline along the top, so the circle is
            // stroked again over it.
            Ellipse(cr, x, y, r, r);
            Stroke(cr, kOutline, lw);
            break;
        case 4: {  // angry brow
            white(r, r * 0.9);
            Pupil(cr, x + side * r * 0.15, y + r * 0.15, r * 0.45);
            cairo_new_path(cr);
            cairo_move_to(cr, x - side * r * 1.05, y - r * 1.15);
            cairo_line_to(cr, x + side * r * 1.0, y - r * 0.55);
            Stroke(cr, kOutline, lw * 2.2);
            break;
        }
        case 5:  // cat slit
            // The iris colour fills the whole eye here, in place of the white. The narrow pupil
            // and its glint are drawn by hand because Pupil makes round ones.
            FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, x, y, r, r * 0.85); }, Lighter(iris, 0.2), lw);
            cairo_new_path(cr);
            Ellipse(cr, x, y, r * 0.16, r * 0.7);
            SetColor(cr, kOutline);
            cairo_fill(cr);
            cairo_new_path(cr);
            Ellipse(cr, x - r * 0.4, y - r * 0.35, r * 0.16, r * 0.16);
            SetColor(cr, kWhite);
            cairo_fill(cr);
            break;
        case 6:  // star pupil
            white(r, r);
            FillOutlined(cr, [&](cairo_t* k) { Star(k, x, y + r * 0.05, r * 0.62, r * 0.28, 5); }, iris, lw * 0.6);
            break;
        case 7: {  // heart pupil
            white(r, r);
            // The unit for the heart: the point is at 0.9 s below the centre and the notch at 0.4
            // s above it.
            double s = r * 0.55;
            auto heart = [&](cairo_t* k) {
                cairo_move_to(k, x, y + s * 0.9);
                cairo_curve_to(k, x - s * 1.6, y - s * 0.2, x - s * 0.6, y - s * 1.3, x, y - s * 0.4);
                cairo_curve_to(k, x + s * 0.6, y - s * 1.3, x + s * 1.6, y - s * 0.2, x, y + s * 0.9);
                cairo_close_path(k);
            };
            FillOutlined(cr, heart, Hex(0xFF5C8A), lw * 0.6);
            break;
        }
        case 8: {  // dizzy spiral
            white(r, r);
            cairo_new_path(cr);
            // Sixty points with the angle growing by 0.28 and the radius in step with it. The
            // last, k = 59, is at 16.5 radians, about 2.6 turns, and 0.74 r, so the spiral stays
            // inside the white.
            for (int k = 0; k < 60; ++k) {
                double a = k * 0.28, rr = r * 0.75 * k / 60;
                double px = x + std::cos(a) * rr, py = y + std::sin(a) * rr;
                if (k == 0) cairo_move_to(cr, px, py);
                else cairo_line_to(cr, px, py);
            }
            Stroke(cr, kOutline, lw * 0.8);
            break;
        }
        case 9:  // happy closed arc
            cairo_new_path(cr);
            // With y pointing down, the angles from 1.1 pi to 1.9 pi pass over the top of the
            // circle, so the line is a hump. No white is drawn beneath it, and the skin shows
            // through.
            cairo_arc(cr, x, y + r * 0.4, r * 0.8, M_PI * 1.1, M_PI * 1.9);
            Stroke(cr, kOutline, lw * 2.2);
            break;
        case 10:  // lashes
            // The lashes are stroked before the white so that it covers their roots: they start at
            // 0.9 r, inside the eye, and end at 1.4 r.
            for (int k = -1; k <= 1; ++k) {
                cairo_new_path(cr);
                // -pi/2 is straight up. k fans the three lashes out by half a radian, and side
                // leans the fan towards the outer edge of the face.
                double a = -M_PI / 2 + k * 0.5 + side * 0.15;
                cairo_move_to(cr, x + std::cos(a) * r * 0.9, y + std::sin(a) * r * 0.9);
                cairo_line_to(cr, x + std::cos(a) * r * 1.4, y + std::sin(a) * r * 1.4);
                Stroke(cr, kOutline, lw * 1.3);
            }
            white(r, r);
            FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, x, y + r * 0.12, r * 0.6, r * 0.66); }, iris, lw * 0.5);
            Pupil(cr, x, y + r * 0.12, r * 0.3);
            break;
        case 11: {  // googly
            white(r * 1.05, r * 1.05);
            // Both eyes of a pair draw from the same generator in turn, so their pupils point in
            // unrelated directions. The pupil reaches 0.45 r + 0.38 r = 0.83 r from the centre and
            // stays within the white.
            double a = rng.Range(0, 2 * M_PI);
            Pupil(cr, x + std::cos(a) * r * 0.45, y + std::sin(a) * r * 0.45, r * 0.38);
            break;
        }
        case 12:  // x eyes
            cairo_new_path(cr);
            cairo_move_to(cr, x - r * 0.6, y - r * 0.6);
            cairo_line_to(cr, x + r * 0.6, y + r * 0.6);
            cairo_move_to(cr, x + r * 0.6, y - r * 0.6);
            cairo_line_to(cr, x - r * 0.6, y + r * 0.6);
            Stroke(cr, kOutline, lw * 2.2);
            break;
        default: {  // sparkly big iris
            white(r * 0.95, r * 1.05);
            FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, x, y + r * 0.1, r * 0.7, r * 0.82); }, iris, lw * 0.5);
            // The darker lower part of the iris takes the place of a pupil, and the two white
            // spots go on last so that neither colour covers them.
            cairo_new_path(cr);
            Ellipse(cr, x, y + r * 0.3, r * 0.45, r * 0.4);
            SetColor(cr, Darker(iris, 0.35));
            cairo_fill(cr);
            cairo_new_path(cr);
            Ellipse(cr, x - r * 0.28, y - r * 0.22, r * 0.24, r * 0.28);
            Ellipse(cr, x + r * 0.3, y + r * 0.42, r * 0.12, r * 0.12);
            SetColor(cr, kWhite);
            cairo_fill(cr);
        }
    }
}

}  // namespace

// The style changes with each index and the layout after a run of 14, so styles and layouts pair
// up over 42 indices. Index 20, for instance, is style 6 as a single big eye.
void DrawEyes(cairo_t* cr, int i, int rarity) {
    engine::Random rng(2000 + uint64_t(i));
    const int style = i % 14;
    const int layout = (i / 14) % 3;  // two, one big, three
    Rgb iris = kWheel[(i * 7 + 3) % 12];
    // An iris that is nearly white would vanish against the white of the eye, so blue replaces it.
    if (iris.r > 0.9 && iris.g > 0.9 && iris.b > 0.9) iris = Hex(0x4A8CFF);
    if (layout == 0) {
        // Spacing and radius vary on different cycles, 70 to 86 and 54 to 63. The tightest pair, i
        // = 3, has gap 70 and r 63: centres 140 apart and radii adding up to 126, which leaves 14
        // between the circles.
        double gap = 70 + (i % 3) * 8, r = 54 + (i % 4) * 3;
        OneEye(cr, style, 160 - gap, 86, r, iris, rng, -1);
        OneEye(cr, style, 160 + gap, 86, r, iris, rng, 1);
    } else if (layout == 1) {
        // A single eye still needs a side for the styles that are not symmetrical, and it is
        // treated as a left one.
        OneEye(cr, style, 160, 84, 66, iris, rng, -1);
    } else {
        OneEye(cr, style, 70, 96, 42, iris, rng, -1);
        OneEye(cr, style, 250, 96, 42, iris, rng, 1);
        // The middle eye is larger, sits higher and comes last, so its lines lie over its
        // neighbours where they meet. It counts as a right eye.
        OneEye(cr, style, 160, 62, 48, iris, rng, 1);
    }
    if (rarity >= 4) {
        // Rarity 5 and up takes its own palette entry, and rarity 4 a lightened version of entry
        // 4. Lower rarities get no sparkles.
        Sparkle(cr, 292, 22, 16, rarity >= 5 ? kRarity[5] : Lighter(kRarity[4], 0.3));
        Sparkle(cr, 26, 140, 11, rarity >= 5 ? kRarity[5] : Lighter(kRarity[4], 0.3));
    }
}

// ---- mouths ---------------------------------------------------------------------

namespace {

// One mouth being drawn: its half width and colours, about the centre (cx, cy).
struct MouthPainter {
    cairo_t* cr;
    // Half the width, 76 or 96 from DrawMouth, so the widest mouth spans x 24 to 216. Mouth widths
    // scale with w, while most heights are fixed offsets from cy.
    double w;
    Rgb inside, tongue, tooth = kWhite;
    double cx = 120, cy = 70, lw = kFaceLine;
    // The open smile's outline, which several mouths fill, clip to and stroke.
    PathFn smilePath = [this](cairo_t* k) {
        // The corners are at cy - 22. The curves do not reach their control points: the upper edge
        // rises to about cy - 28 in the middle and the lower one falls to about cy + 47.
        cairo_move_to(k, cx - w, cy - 22);
        cairo_curve_to(k, cx - w * 0.6, cy - 30, cx + w * 0.6, cy - 30, cx + w, cy - 22);
        cairo_curve_to(k, cx + w * 0.9, cy + 70, cx - w * 0.9, cy + 70, cx - w, cy - 22);
        cairo_close_path(k);
    };

    // In each initialiser the name outside the brackets is the member and the one inside is the
    // parameter. smilePath reads the fields through `this` when it is called, so it sees the
    // values set here.
    MouthPainter(cairo_t* cr, double w, Rgb inside, Rgb tongue) : cr(cr), w(w), inside(inside), tongue(tongue) {}
    // smilePath refers to this painter, so it must not be copied.
    MouthPainter(const MouthPainter&) = delete;
    MouthPainter& operator=(const MouthPainter&) = delete;

    // The open smile filled dark, `teeth` drawn clipped to it, then its outline.
    void TeethInSmile(const std::function<void()>& teeth) const {
        // `teeth` runs with an empty path and the clip in force, so it may draw past the lips. It
        // must leave the save and restore calls balanced, because the restore after it is what
        // removes the clip.
        FillOutlined(cr, smilePath, inside, lw);
        cairo_save(cr);
        cairo_new_path(cr);
        smilePath(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        teeth();
        cairo_restore(cr);
        // Cairo does not save the current path with the rest of its state, so what `teeth` left
        // behind survives the restore and has to be cleared. The outline is then stroked again
        // because the teeth have covered its inner half.
        cairo_new_path(cr);
        smilePath(cr);
        Stroke(cr, kOutline, lw);
    }
    // An open mouth of that outline, filled dark, with a tongue inside.
    void OpenWithTongue(const PathFn& path) const {
        FillOutlined(cr, path, inside, lw);
        // Same order as TeethInSmile: the tongue paints over the inner half of the outline, so the
        // path is stroked a second time.
        TongueIn(cr, path);
        cairo_new_path(cr);
        path(cr);
        Stroke(cr, kOutline, lw);
    }
    // A tongue at the bottom of the mouth, inside `clip`.
    void TongueIn(cairo_t* k, const PathFn& clip) const {
        cairo_save(k);
        cairo_new_path(k);
        clip(k);
        cairo_clip(k);
        cairo_new_path(k);
        // Centred low and slightly to the right, from cy + 18 to cy + 78. That is below the
        // smile's lower edge near cy + 47, so the clip shapes the bottom of the tongue.
        Ellipse(k, cx + w * 0.1, cy + 48, w * 0.55, 30);
        SetColor(k, tongue);
        cairo_fill(k);
        cairo_restore(k);
    }

    void Smile() const;  // simple smile
    void OpenSmile() const;  // open smile with tongue
    void Grin() const;  // grin with a row of teeth
    void Fangs() const;  // vampire fangs on a smile
    void SurprisedO() const;
    void Zigzag() const;
    void CatMouth() const;  // cat mouth "w"
    void BuckTeeth() const;
    void TongueOut() const;
    void Lips() const;
    void Beak() const;
    void Jaw() const;  // monster jaw with pointed teeth
    void Smirk() const;  // smirk with a dimple
};

void MouthPainter::Smile() const {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w, cy - 10);
    cairo_curve_to(cr, cx - w * 0.5, cy + 40, cx + w * 0.5, cy + 40, cx + w, cy - 10);
    Stroke(cr, kOutline, lw * 2);
}

void MouthPainter::OpenSmile() const { OpenWithTongue(smilePath); }

void MouthPainter::Grin() const {
    TeethInSmile([this] {
        // One white band from cy - 40 to cy + 4 stands for the upper row, and five dark lines
        // split it into teeth. Both start above the lip, and the clip trims them.
        cairo_rectangle(cr, cx - w, cy - 40, 2 * w, 44);
        SetColor(cr, tooth);
        cairo_fill(cr);
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, cx + k * w * 0.33, cy - 30);
            cairo_line_to(cr, cx + k * w * 0.33, cy + 4);
        }
        Stroke(cr, kOutline, lw * 0.5);
    });
}

void MouthPainter::Fangs() const {
    // The fangs go first so that the thick mouth line covers their flat roots. BuckTeeth does the
    // opposite and puts its teeth in front of the line.
    for (int s : {-1, 1}) {
        FillOutlined(cr, [&](cairo_t* k) {
            Polygon(k, {{cx + s * w * 0.45 - 14, cy + 6}, {cx + s * w * 0.45, cy + 48},
                        {cx + s * w * 0.45 + 14, cy + 10}});
        }, tooth, lw * 0.6);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w, cy - 6);
    cairo_curve_to(cr, cx - w * 0.5, cy + 26, cx + w * 0.5, cy + 26, cx + w, cy - 6);
    Stroke(cr, kOutline, lw * 2);
}

void MouthPainter::SurprisedO() const {
    OpenWithTongue([this](cairo_t* k) { Ellipse(k, cx, cy + 10, w * 0.42, 46); });
}

void MouthPainter::Zigzag() const {
    cairo_new_path(cr);
    for (int k = 0; k <= 6; ++k) {
        // Seven points a third of w apart, from cx - w to cx + w. Even ones sit 6 above cy and odd
        // ones 22 below, so both ends turn up.
        double x = cx - w + k * w / 3, y = cy + ((k % 2) ? 22 : -6);
        if (k == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    Stroke(cr, kOutline, lw * 2);
}

void MouthPainter::CatMouth() const {
    cairo_new_path(cr);
    // Going from pi to 0 in the negative direction passes through the bottom of the circle, which
    // gives a cup. The first arc ends at cx and the second starts there, so the line Cairo adds
    // between consecutive arcs has no length.
    cairo_arc_negative(cr, cx - w * 0.32, cy, w * 0.32, M_PI, 0);
    cairo_arc_negative(cr, cx + w * 0.32, cy, w * 0.32, M_PI, 0);
    Stroke(cr, kOutline, lw * 2);
}

void MouthPainter::BuckTeeth() const {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w, cy - 10);
    cairo_curve_to(cr, cx - w * 0.5, cy + 20, cx + w * 0.5, cy + 20, cx + w, cy - 10);
    Stroke(cr, kOutline, lw * 2);
    // The two teeth are 36 wide and meet at cx: the left starts at cx - 36 and the right at cx.
    for (int s : {-1, 1})
        FillOutlined(cr, [&](cairo_t* k) { RoundedRect(k, cx + (s < 0 ? -36 : 0), cy + 6, 36, 46, 8); }, tooth,
                     lw * 0.7);
}

void MouthPainter::TongueOut() const {
    auto t = [&](cairo_t* k) {
        cairo_move_to(k, cx - 34, cy + 8);
        cairo_line_to(k, cx - 34, cy + 40);
        cairo_arc_negative(k, cx, cy + 40, 34, M_PI, 0);
        cairo_line_to(k, cx + 34, cy + 8);
        cairo_close_path(k);
    };
    // The tongue comes before the mouth line, which is 16 wide and hides the tongue's straight
    // upper edge.
    FillOutlined(cr, t, tongue, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + 14);
    cairo_line_to(cr, cx, cy + 50);
    Stroke(cr, Darker(tongue, 0.3), lw * 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w, cy);
    cairo_curve_to(cr, cx - w * 0.5, cy + 18, cx + w * 0.5, cy + 18, cx + w, cy);
    Stroke(cr, kOutline, lw * 2);
}

void MouthPainter::Lips() const {
    auto lips = [&](cairo_t* k) {
        cairo_move_to(k, cx - w * 0.8, cy + 10);
        // The two upper curves meet at (cx, cy - 8), lower than the arches on either side, which
        // makes the dip in the upper lip.
        cairo_curve_to(k, cx - w * 0.4, cy - 30, cx - 10, cy - 20, cx, cy - 8);
        cairo_curve_to(k, cx + 10, cy - 20, cx + w * 0.4, cy - 30, cx + w * 0.8, cy + 10);
        cairo_curve_to(k, cx + w * 0.4, cy + 54, cx - w * 0.4, cy + 54, cx - w * 0.8, cy + 10);
        cairo_close_path(k);
    };
    StyledShape(cr, lips, Hex(0xFF4F7B), lw, cx - w * 0.8, cy - 30, w * 1.6, 84);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.7, cy + 10);
    cairo_curve_to(cr, cx - w * 0.3, cy + 18, cx + w * 0.3, cy + 18, cx + w * 0.7, cy + 10);
    Stroke(cr, kOutline, lw * 0.7);
}

void MouthPainter::Beak() const {
    auto top = [&](cairo_t* k) {
        cairo_move_to(k, cx - w * 0.7, cy);
        cairo_curve_to(k, cx - w * 0.4, cy - 36, cx + w * 0.4, cy - 36, cx + w * 0.7, cy);
        cairo_line_to(k, cx, cy + 30);
        cairo_close_path(k);
    };
    auto bottom = [&](cairo_t* k) {
        Polygon(k, {{cx - w * 0.5, cy + 6}, {cx + w * 0.5, cy + 6}, {cx, cy + 56}});
    };
    // The lower half is painted first so that the upper half overlaps its flat top edge.
    StyledShape(cr, bottom, Hex(0xFF8A3D), lw, cx - w * 0.5, cy + 6, w, 50, false);
    StyledShape(cr, top, Hex(0xFFC83D), lw, cx - w * 0.7, cy - 30, w * 1.4, 60);
}

void MouthPainter::Jaw() const {
    TeethInSmile([this] {
        for (int k = 0; k < 5; ++k) {
            // Five teeth of width 0.4 w add up to 2 w, exactly the mouth's width. Their upper
            // corners lie above the lip and are clipped away; the points end at cy + 4.
            double x0 = cx - w + k * w * 0.4;
            cairo_move_to(cr, x0, cy - 30);
            cairo_line_to(cr, x0 + w * 0.2, cy + 4);
            cairo_line_to(cr, x0 + w * 0.4, cy - 30);
        }
        cairo_close_path(cr);
        SetColor(cr, tooth);
        // Keeps the path after filling, so the same triangles can be outlined by the stroke that
        // follows.
        cairo_fill_preserve(cr);
        Stroke(cr, kOutline, lw * 0.5);
    });
}

void MouthPainter::Smirk() const {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.8, cy + 12);
    cairo_curve_to(cr, cx - w * 0.2, cy + 28, cx + w * 0.5, cy + 18, cx + w * 0.85, cy - 16);
    Stroke(cr, kOutline, lw * 2);
    cairo_new_path(cr);
    cairo_arc(cr, cx + w * 0.85, cy - 4, 12, -M_PI * 0.2, M_PI * 0.6);
    Stroke(cr, kOutline, lw);
}

// By style, the index's place in a run of 13.
using MouthStyle = void (MouthPainter::*)() const;
// The position in this table decides which mouth an index gets, so reordering changes existing
// monsters. DrawMouth has the length 13 written in twice, and both must follow if an entry is
// added.
constexpr MouthStyle kMouthStyles[] = {
    &MouthPainter::Smile,
    &MouthPainter::OpenSmile,
    &MouthPainter::Grin,
    &MouthPainter::Fangs,
    &MouthPainter::SurprisedO,
    &MouthPainter::Zigzag,
    &MouthPainter::CatMouth,
    &MouthPainter::BuckTeeth,
    &MouthPainter::TongueOut,
    &MouthPainter::Lips,
    &MouthPainter::Beak,
    &MouthPainter::Jaw,
    &MouthPainter::Smirk,
};

}  // namespace

void DrawMouth(cairo_t* cr, int i, int rarity) {
    // Odd runs of 13 are wider and use other colours. Index 14 is the wide OpenSmile, and index 26
    // draws the same mouth as index 0.
    const bool wide = (i / 13) % 2 == 1;
    const MouthPainter painter(cr, wide ? 96 : 76, wide ? Hex(0x4A1E5C) : Hex(0x7A1F3D),
                               wide ? Hex(0xFF8FB1) : Hex(0xFF6F91));
    (painter.*kMouthStyles[i % 13])();
    if (rarity >= 4) Sparkle(cr, 216, 26, 14, rarity >= 5 ? kRarity[5] : Lighter(kRarity[4], 0.3));
}

// ---- accessories -------------------------------------------------------------------

namespace {

// One accessory being drawn: its colours, and where it meets the head.
struct AccPainter {
    cairo_t* cr;
    int i;
    bool alt;  // the second run of indices, in other colours
    // c is the main colour and band its contrast. Some accessories ignore one or both and use
    // fixed colours.
    Rgb c, band;
    // base is the y at which most accessories rest on the head. Shapes measured from it move if it
    // changes, while those with plain y values stay put, so the two kinds would drift apart.
    double lw = kAccLine, base = 236;

    void TopHat() const;
    void PartyCone() const;  // party cone with pompom
    void Crown() const;
    void Beanie() const;  // beanie with pompom
    void Bow() const;
    void CurlyHorns() const;
    void Antennae() const;  // twin antennae with balls
    void Flower() const;
    void Halo() const;
    void LeafSprout() const;
    void BaseballCap() const;
    void WitchHat() const;
    void PropellerCap() const;
    void ChefHat() const;
    void CowboyHat() const;
    void Mohawk() const;
};

void AccPainter::TopHat() const {
    // The tube runs from y 60 to base. The brim comes last and covers its lower edge; the band
    // ends at y 202, just above the brim's top at 214, and stays in view.
    StyledShape(cr, [&](cairo_t* k) { RoundedRect(k, 104, 60, 112, base - 60, 14); }, c, lw, 104, 60, 112, 180);
    cairo_new_path(cr);
    cairo_rectangle(cr, 104, base - 60, 112, 26);
    SetColor(cr, band);
    cairo_fill_preserve(cr);
    Stroke(cr, kOutline, lw * 0.6);
    StyledShape(cr, [&](cairo_t* k) { Ellipse(k, 160, base, 110, 22); }, c, lw, 50, base - 22, 220, 44, false);
}

void AccPainter::PartyCone() const {
    auto cone = [&](cairo_t* k) {
        cairo_move_to(k, 90, base);
        cairo_line_to(k, 160, 50);
        cairo_line_to(k, 230, base);
        cairo_curve_to(k, 190, base + 16, 130, base + 16, 90, base);
        cairo_close_path(k);
    };
    StyledShape(cr, cone, c, lw, 90, 50, 140, 190, true, [&](cairo_t* k) {
        for (int n = 0; n < 4; ++n) {
            // The stripes start and end outside the cone and slope up to the right. As decor they
            // are clipped to the cone, so their ends need no care.
            cairo_move_to(k, 60, 100 + n * 44);
            cairo_line_to(k, 260, 70 + n * 44);
        }
        SetColor(k, band);
        cairo_set_line_width(k, 16);
        cairo_stroke(k);
    });
    StyledShape(cr, [&](cairo_t* k) { Ellipse(k, 160, 46, 26, 26); }, Hex(0xFFC83D), lw * 0.7, 134, 20, 52, 52);
}

void AccPainter::Crown() const {
    auto crown = [&](cairo_t* k) {
        Polygon(k, {{70, base}, {60, 110}, {110, 160}, {160, 80}, {210, 160}, {260, 110}, {250, base}});
    };
    StyledShape(cr, crown, alt ? Hex(0xD8DCE8) : Hex(0xFFC83D), lw, 60, 80, 200, 156);
    for (int k = 0; k < 3; ++k)
        FillOutlined(cr, [&](cairo_t* q) { Ellipse(q, 100 + k * 60, 200, 14, 14); }, kWheel[(i + k * 4) % 12],
                     lw * 0.5);
}

void AccPainter::Beanie() const {
    auto hat = [&](cairo_t* k) {
        cairo_move_to(k, 66, base);
        cairo_curve_to(k, 60, 90, 260, 90, 254, base);
        cairo_close_path(k);
    };
    StyledShape(cr, hat, c, lw, 66, 100, 190, 136);
    // The cuff goes over the dome's straight lower edge, and the pompom over its top.
    StyledShape(cr, [&](cairo_t* k) { RoundedRect(k, 56, base - 40, 208, 48, 20); }, band, lw, 56, base - 40,
                208, 48, false);
    StyledShape(cr, [&](cairo_t* k) { Ellipse(k, 160, 92, 30, 28); }, kCream, lw * 0.8, 130, 64, 60, 56);
}

void AccPainter::Bow() const {
    for (int s : {-1, 1}) {
        auto wing = [&](cairo_t* k) {
            // Both loops start and end at (160, base - 50), and the knot drawn after the loop
            // covers the place where they meet.
            cairo_move_to(k, 160, base - 50);
            cairo_curve_to(k, 160 + s * 40, base - 130, 160 + s * 120, base - 110, 160 + s * 110, base - 50);
            cairo_curve_to(k, 160 + s * 120, base + 10, 160 + s * 40, base + 10, 160, base - 50);
            cairo_close_path(k);
        };
        StyledShape(cr, wing, c, lw, s < 0 ? 40 : 160, base - 120, 120, 130);
    }
    StyledShape(cr, [&](cairo_t* k) { Ellipse(k, 160, base - 50, 30, 32); }, band, lw, 130, base - 82, 60, 64);
}

void AccPainter::CurlyHorns() const {
    for (int s : {-1, 1}) {
        auto horn = [&](cairo_t* k) {
            double bx = 160 + s * 70;
            cairo_move_to(k, bx - 30, base);
            cairo_curve_to(k, bx - 30, base - 90, bx + s * 80, base - 140, bx + s * 90, base - 60);
            cairo_curve_to(k, bx + s * 60, base - 90, bx + 30, base - 60, bx + 30, base);
            cairo_close_path(k);
        };
        StyledShape(cr, horn, alt ? Hex(0xF2F2F2) : Hex(0xC9B8A0), lw, 160 + s * 70 - 40, base - 140, 130, 140);
    }
}

void AccPainter::Antennae() const {
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 160 + s * 40, base);
        cairo_curve_to(cr, 160 + s * 40, base - 80, 160 + s * 100, base - 100, 160 + s * 100, base - 150);
        // Stroked at 26 and then at 10, which leaves 8 units of outline on either side. The ball
        // follows and hides the stalk's upper end.
        Stroke(cr, kOutline, 26);
        cairo_new_path(cr);
        cairo_move_to(cr, 160 + s * 40, base);
        cairo_curve_to(cr, 160 + s * 40, base - 80, 160 + s * 100, base - 100, 160 + s * 100, base - 150);
        Stroke(cr, Hex(0x6B6B80), 10);
        StyledShape(cr, [&](cairo_t* k) { Ellipse(k, 160 + s * 100, base - 160, 30, 30); }, c, lw,
                    160 + s * 100 - 30, base - 190, 60, 60);
    }
}

void AccPainter::Flower() const {
    for (int k = 0; k < 6; ++k) {
        // Six petals at 60 degree steps, 52 from the centre and 40 in radius. Neighbouring centres
        // are also 52 apart, so petals overlap and later ones lie on top; the last covers part of
        // the first as well. The lowest reach y 235, about level with base.
        double a = k * M_PI / 3;
        StyledShape(cr, [&](cairo_t* q) { Ellipse(q, 160 + std::cos(a) * 52, 150 + std::sin(a) * 52, 40, 40); },
                    c, lw, 160 + std::cos(a) * 52 - 40, 110 + std::sin(a) * 52, 80, 80, false);
    }
    StyledShape(cr, [&](cairo_t* q) { Ellipse(q, 160, 150, 36, 36); }, Hex(0xFFC83D), lw, 124, 114, 72, 72);
}

void AccPainter::Halo() const {
    cairo_new_path(cr);
    Ellipse(cr, 160, 120, 110, 34);
    // Stroking the same ellipse at 40 and then 20 leaves a dark edge of 10 inside and outside the
    // ring. Nothing is filled, so the middle stays open.
    Stroke(cr, kOutline, 40);
    cairo_new_path(cr);
    Ellipse(cr, 160, 120, 110, 34);
    Stroke(cr, Hex(0xFFE27A), 20);
}

void AccPainter::LeafSprout() const {
    cairo_new_path(cr);
    cairo_move_to(cr, 160, base);
    cairo_curve_to(cr, 160, base - 60, 150, base - 100, 160, base - 120);
    Stroke(cr, kOutline, 26);
    cairo_new_path(cr);
    cairo_move_to(cr, 160, base);
    cairo_curve_to(cr, 160, base - 60, 150, base - 100, 160, base - 120);
    Stroke(cr, Hex(0x3DDC97), 10);
    for (int s : {-1, 1}) {
        auto leaf = [&](cairo_t* k) {
            cairo_move_to(k, 160, base - 116);
            cairo_curve_to(k, 160 + s * 30, base - 190, 160 + s * 110, base - 180, 160 + s * 120, base - 150);
            cairo_curve_to(k, 160 + s * 100, base - 110, 160 + s * 40, base - 100, 160, base - 116);
            cairo_close_path(k);
        };
        // The leaves start near the stem's tip and cover its end. Their green depends on alt,
        // while the stem keeps one colour.
        StyledShape(cr, leaf, alt ? Hex(0xB8E04A) : Hex(0x3DDC97), lw, s < 0 ? 40 : 160, base - 190, 120, 90);
    }
}

void AccPainter::BaseballCap() const {
    auto dome = [&](cairo_t* k) {
        cairo_move_to(k, 70, base);
        cairo_curve_to(k, 70, 100, 250, 100, 250, base);
        cairo_close_path(k);
    };
    // The peak goes first so that the dome overlaps its inner end. What remains in view sticks out
    // to the right, as far as x 310.
    StyledShape(cr, [&](cairo_t* k) { Ellipse(k, 230, base - 4, 80, 20); }, band, lw, 150, base - 24, 160, 40, false);
    StyledShape(cr, dome, c, lw, 70, 110, 180, 126);
    FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, 160, 112, 12, 10); }, band, lw * 0.5);
}

void AccPainter::WitchHat() const {
    auto hat = [&](cairo_t* k) {
        cairo_move_to(k, 100, base - 20);
        cairo_curve_to(k, 130, 150, 150, 60, 240, 30);
        cairo_curve_to(k, 200, 90, 210, 160, 220, base - 20);
        cairo_close_path(k);
    };
    // The brim goes before the cone here, unlike on the top hat, so the cone's foot shows in front
    // of it. Both are darkened by the same amount to read as one piece.
    StyledShape(cr, [&](cairo_t* k) { Ellipse(k, 160, base - 10, 140, 26); }, Darker(c, 0.35), lw, 20, base - 36,
                280, 52, false);
    StyledShape(cr, hat, Darker(c, 0.35), lw, 100, 30, 140, 190);
    cairo_new_path(cr);
    cairo_rectangle(cr, 104, base - 54, 116, 24);
    SetColor(cr, Hex(0xFFC83D));
    cairo_fill(cr);
}

void AccPainter::PropellerCap() const {
    auto dome = [&](cairo_t* k) {
        cairo_move_to(k, 80, base);
        cairo_curve_to(k, 80, 120, 240, 120, 240, base);
        cairo_close_path(k);
    };
    StyledShape(cr, dome, c, lw, 80, 130, 160, 106, true, [&](cairo_t* k) {
        // The stripe starts above the dome and is clipped to it, which gives it a curved upper
        // end.
        cairo_move_to(k, 160, 100);
        cairo_line_to(k, 160, base);
        SetColor(k, band);
        cairo_set_line_width(k, 30);
        cairo_stroke(k);
    });
    cairo_new_path(cr);
    cairo_move_to(cr, 160, 140);
    cairo_line_to(cr, 160, 100);
    Stroke(cr, kOutline, 14);
    for (int s : {-1, 1})
        StyledShape(cr, [&](cairo_t* k) { Ellipse(k, 160 + s * 60, 94, 60, 16); }, kWheel[(i * 3 + 6) % 12],
                    lw * 0.7, 160 + s * 60 - 60, 78, 120, 32, false);
    FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, 160, 94, 12, 12); }, Hex(0xFFC83D), lw * 0.5);
}

void AccPainter::ChefHat() const {
    auto puff = [&](cairo_t* k) {
        Ellipse(k, 110, 120, 56, 56);
        Ellipse(k, 210, 120, 56, 56);
        Ellipse(k, 160, 90, 64, 60);
    };
    // Three overlapping ellipses make one shape, and the upright part painted afterwards covers
    // its lower half. Both are a fixed cream, so the index and alt make no difference to this hat.
    StyledShape(cr, puff, kCream, lw, 54, 30, 212, 146, false);
    StyledShape(cr, [&](cairo_t* k) { RoundedRect(k, 90, 130, 140, base - 130, 12); }, kCream, lw, 90, 130, 140,
                106);
}

void AccPainter::CowboyHat() const {
    auto brim = [&](cairo_t* k) {
        cairo_move_to(k, 20, base - 60);
        cairo_curve_to(k, 60, base, 260, base, 300, base - 60);
        cairo_curve_to(k, 260, base - 20, 60, base - 20, 20, base - 60);
        cairo_close_path(k);
    };
    auto crownP = [&](cairo_t* k) {
        cairo_move_to(k, 90, base - 30);
        cairo_curve_to(k, 80, 90, 130, 110, 160, 120);
        cairo_curve_to(k, 190, 110, 240, 90, 230, base - 30);
        cairo_close_path(k);
    };
    // The felt colour depends on alt; c colours the ribbon alone.
    Rgb tan = alt ? Hex(0x6B6B80) : Hex(0xC98A4B);
    StyledShape(cr, crownP, tan, lw, 80, 90, 160, 120);
    cairo_new_path(cr);
    cairo_rectangle(cr, 88, base - 58, 144, 20);
    SetColor(cr, c);
    cairo_fill(cr);
    // The brim comes last, over the crown's foot. Its upper edge dips to about y 206 in the
    // middle, so the ribbon, which ends at 198, stays clear of it.
    StyledShape(cr, brim, tan, lw, 20, base - 60, 280, 50, false);
}

void AccPainter::Mohawk() const {
    for (int k = 0; k < 5; ++k) {
        // Odd spikes are 30 taller than even ones and take the other colour. They are 44 wide at
        // the foot but 30 apart, so they overlap from left to right.
        double x = 100 + k * 30, h = 110 + (k % 2) * 30;
        auto spike = [&](cairo_t* q) {
            cairo_move_to(q, x - 22, base);
            cairo_curve_to(q, x - 20, base - h * 0.6, x + 10, base - h * 0.9, x + 30, base - h);
            cairo_curve_to(q, x + 20, base - h * 0.6, x + 26, base - 20, x + 22, base);
            cairo_close_path(q);
        };
        StyledShape(cr, spike, k % 2 ? c : band, lw * 0.8, x - 22, base - h, 52, h, false);
    }
}

// By style, the index's place in a run of 16.
using AccStyle = void (AccPainter::*)() const;
// Order fixes which index gets which accessory. DrawAcc has the length 16 written in, so a new
// entry means changing it there too.
constexpr AccStyle kAccStyles[] = {
    &AccPainter::TopHat,
    &AccPainter::PartyCone,
    &AccPainter::Crown,
    &AccPainter::Beanie,
    &AccPainter::Bow,
    &AccPainter::CurlyHorns,
    &AccPainter::Antennae,
    &AccPainter::Flower,
    &AccPainter::Halo,
    &AccPainter::LeafSprout,
    &AccPainter::BaseballCap,
    &AccPainter::WitchHat,
    &AccPainter::PropellerCap,
    &AccPainter::ChefHat,
    &AccPainter::CowboyHat,
    &AccPainter::Mohawk,
};

}  // namespace

void DrawAcc(cairo_t* cr, int i, int rarity) {
    // Indices count from 1: index 1 is TopHat and 17 is TopHat again in the alternative colours.
    // Adding 32, a multiple of 16, leaves the result alone but keeps the left side of % positive,
    // so index 0 gives 15 and not -1.
    const int style = (i - 1 + 32) % 16;
    const bool alt = ((i - 1) / 16) % 2 == 1;
    Rgb c = kWheel[(i * 5 + 1) % 12];
    // The alternative lies 6 entries further on, the opposite side of the wheel of 12. For i = 17
    // the colour moves from entry 2 to entry 8.
    if (alt) c = kWheel[(i * 5 + 7) % 12];
    // Filled in field order, since the struct has no constructor: a field added before band would
    // shift these values. lw and base keep their defaults.
    const AccPainter painter{cr, i, alt, c, Accent(c)};
    (painter.*kAccStyles[style])();
    if (rarity >= 4) RarityFlourish(cr, 320, 320, rarity);
}

// ---- bodies --------------------------------------------------------------------------

namespace {

void TorsoPath(cairo_t* k, int shape) {
    // Torso box 360x440, neck at (180, 0).
    switch (shape) {
        // The outlines stop short of the box's edges, so half of the 16 wide outline fits outside
        // them. The lowest, the bell, reaches y 427, which puts the edge of its line at 435 of
        // 440.
        case 0:  // round belly
            cairo_move_to(k, 120, 14);
            cairo_line_to(k, 240, 14);
            cairo_curve_to(k, 330, 60, 350, 200, 340, 300);
            cairo_curve_to(k, 330, 400, 260, 426, 180, 426);
            cairo_curve_to(k, 100, 426, 30, 400, 20, 300);
            cairo_curve_to(k, 10, 200, 30, 60, 120, 14);
            cairo_close_path(k);
            break;
        case 1:  // pear
            cairo_move_to(k, 140, 14);
            cairo_line_to(k, 220, 14);
            cairo_curve_to(k, 270, 80, 350, 240, 340, 340);
            cairo_curve_to(k, 330, 420, 250, 426, 180, 426);
            cairo_curve_to(k, 110, 426, 30, 420, 20, 340);
            cairo_curve_to(k, 10, 240, 90, 80, 140, 14);
            cairo_close_path(k);
            break;
        case 2: RoundedRect(k, 40, 14, 280, 412, 70); break;
        case 3:  // bell
            cairo_move_to(k, 130, 14);
            cairo_line_to(k, 230, 14);
            cairo_curve_to(k, 280, 100, 290, 300, 346, 412);
            cairo_curve_to(k, 250, 432, 110, 432, 14, 412);
            cairo_curve_to(k, 70, 300, 80, 100, 130, 14);
            cairo_close_path(k);
            break;
        case 4: RoundedRect(k, 70, 14, 220, 412, 110); break;
        default:  // broad shoulders
            cairo_move_to(k, 40, 40);
            cairo_curve_to(k, 80, 10, 280, 10, 320, 40);
            cairo_curve_to(k, 350, 60, 320, 300, 290, 380);
            cairo_curve_to(k, 260, 430, 100, 430, 70, 380);
            cairo_curve_to(k, 40, 300, 10, 60, 40, 40);
            cairo_close_path(k);
    }
}

void TorsoDecor(cairo_t* k, int i, Rgb c) {
    // i / 6 changes the marking when the shape comes round again: 0 and 6 are both round bellies,
    // with marking 0 and (30 + 1) % 8 = 7. DrawBodyPart repeats this formula to find the overalls,
    // so change both together.
    const int deco = (i * 5 + i / 6) % 8;
    Rgb m = Darker(c, 0.2), a = Accent(c);
    switch (deco) {
        case 0:  // belly patch
            Ellipse(k, 180, 280, 110, 120);
            SetColor(k, Lighter(c, 0.45));
            cairo_fill(k);
            break;
        case 1:  // stripes
            // Markings run across the full box, and the clip to the torso trims them.
            for (int n = 0; n < 5; ++n) cairo_rectangle(k, 0, 90 + n * 72, 360, 30);
            SetColor(k, m);
            cairo_fill(k);
            break;
        case 2: {  // spots
            // Seeded from the index, so the spots fall in the same places whenever this torso is
            // drawn.
            engine::Random r(7000 + uint64_t(i));
            for (int n = 0; n < 9; ++n) Ellipse(k, r.Range(50, 310), r.Range(70, 400), r.Range(16, 30), r.Range(14, 26));
            SetColor(k, m);
            cairo_fill(k);
            break;
        }
        case 3:  // buttons
            for (int n = 0; n < 3; ++n) Ellipse(k, 180, 130 + n * 90, 18, 18);
            SetColor(k, a);
            // The path is kept after the fill so that the same circles can be outlined. In the
            // stripes and spots cases a plain fill drops it.
            cairo_fill_preserve(k);
            SetColor(k, kOutline);
            cairo_set_line_width(k, 6);
            cairo_stroke(k);
            break;
        case 4:  // zipper jacket
            cairo_rectangle(k, 0, 0, 170, 440);
            SetColor(k, m, 0.5);
            cairo_fill(k);
            cairo_move_to(k, 180, 20);
            cairo_line_to(k, 180, 440);
            SetColor(k, kOutline);
            cairo_set_line_width(k, 8);
            cairo_stroke(k);
            break;
        case 5:  // star emblem
            Star(k, 180, 220, 70, 30, 5);
            SetColor(k, Hex(0xFFC83D));
            cairo_fill_preserve(k);
            SetColor(k, kOutline);
            cairo_set_line_width(k, 8);
            cairo_stroke(k);
            break;
        case 6:  // chevrons
            for (int n = 0; n < 3; ++n) {
                cairo_move_to(k, 60, 120 + n * 80);
                cairo_line_to(k, 180, 180 + n * 80);
                cairo_line_to(k, 300, 120 + n * 80);
            }
            SetColor(k, a);
            cairo_set_line_width(k, 24);
            cairo_stroke(k);
            break;
        default: {  // overalls
            cairo_rectangle(k, 0, 250, 360, 200);
            SetColor(k, Hex(0x4A8CFF));
            cairo_fill(k);
            for (int s : {-1, 1}) {
                cairo_move_to(k, 180 + s * 70, 0);
                // The straps end at y 260, 10 below the top of the trousers, so no gap shows
                // between them. The colours match, which hides the overlap.
                cairo_line_to(k, 180 + s * 60, 260);
            }
            SetColor(k, Hex(0x4A8CFF));
            cairo_set_line_width(k, 26);
            cairo_stroke(k);
        }
    }
}

}  // namespace

// part is 0 for the torso, 1 and 2 for the left and right arm, 3 for the left leg, and other
// values draw the right leg. Colours, hand and foot come from the index, so the parts of one body
// match when drawn separately. Rarity affects the torso alone.
void DrawBodyPart(cairo_t* cr, int i, int part, int rarity) {
    Rgb c = BodyColor(i);
    // Slightly darker than the torso, so limbs stand out against it where they overlap.
    Rgb limb = Darker(c, 0.08);
    const int shape = i % 6;
    const int hand = (i / 2) % 3;
    const int foot = (i + i / 3) % 3;
    if (part == 0) {
        StyledShape(cr, [&](cairo_t* k) { TorsoPath(k, shape); }, c, kBodyLine, 20, 14, 320, 412, true,
                    [&](cairo_t* k) { TorsoDecor(k, i, c); });
        // Marking 7 of TorsoDecor, worked out by the same formula. Drawn there, the pocket would
        // lie under the shading.
        if ((i * 5 + i / 6) % 8 == 7)  // overalls pocket outline rides on top
            FillOutlined(cr, [&](cairo_t* k) { RoundedRect(k, 140, 290, 80, 60, 12); }, Hex(0x3A74E0), kBodyLine * 0.5);
        RarityFlourish(cr, 360, 440, rarity);
        return;
    }
    if (part == 1 || part == 2) {
        const int s = part == 1 ? -1 : 1;  // outward direction on screen
        cairo_save(cr);
        if (s > 0) {  // mirror so both arms come from one drawing
            // Maps x to 150 - x, so the shoulder at 93 lands at 57 in the right arm's box.
            cairo_translate(cr, 150, 0);
            cairo_scale(cr, -1, 1);
        }
        // Shoulder near (93, 36) of the left arm; the hand hangs down and out.
        auto arm = [&](cairo_t* k) {
            cairo_move_to(k, 93, 36);
            cairo_curve_to(k, 70, 110, 50, 170, 52, 220);
        };
        cairo_new_path(cr);
        arm(cr);
        // The arm is an open curve with no area to fill, so its body is a stroke 76 wide over a
        // dark one 32 wider, which leaves kBodyLine of outline on either side.
        Stroke(cr, kOutline, 76 + kBodyLine * 2);
        cairo_new_path(cr);
        arm(cr);
        Stroke(cr, limb, 76);
        cairo_new_path(cr);
        cairo_move_to(cr, 84, 50);
        cairo_curve_to(cr, 66, 110, 52, 160, 54, 196);
        Stroke(cr, Lighter(limb, 0.3), 14);
        Rgb hc = hand == 2 ? kWhite : limb;
        // Covers the end of the arm: the curve stops at y 220 and the hand spans 196 to 284.
        StyledShape(cr, [&](cairo_t* k) { Ellipse(k, 54, 240, 46, 44); }, hc, kBodyLine, 8, 196, 92, 88);
        if (hand == 1) {  // claws
            for (int n = -1; n <= 1; ++n)
                FillOutlined(cr, [&](cairo_t* k) {
                    // The claws' upper edge at 276 lies within the hand, so they appear to grow
                    // out of it and stick out below to y 300.
                    double x = 54 + n * 24;
                    Polygon(k, {{x - 10, 276}, {x, 300}, {x + 10, 276}});
                }, kCream, kBodyLine * 0.5);
        } else if (hand == 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 40, 262);
            cairo_line_to(cr, 46, 278);
            cairo_move_to(cr, 62, 262);
            cairo_line_to(cr, 66, 278);
            Stroke(cr, kOutline, 6);
        }
        cairo_restore(cr);
        return;
    }
    // Legs: hip at (85, 27), foot at the bottom pointing outward.
    const int s = part == 3 ? -1 : 1;
    cairo_save(cr);
    if (s > 0) {
        // Maps x to 170 - x. The hip at 85 is the middle of the box, so it stays where it is and
        // just the foot changes direction.
        cairo_translate(cr, 170, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 85, 40);
    cairo_line_to(cr, 86, 200);
    Stroke(cr, kOutline, 92 + kBodyLine * 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 85, 40);
    cairo_line_to(cr, 86, 200);
    Stroke(cr, limb, 92);
    // Shoes get a colour of their own. Multiplying by 3 reaches four wheel entries, 4, 7, 10 and
    // 1; other feet keep the limb's colour.
    Rgb fc = foot == 0 ? kWheel[(i * 3 + 4) % 12] : limb;
    auto footP = [&](cairo_t* k) {
        cairo_move_to(k, 132, 212);
        cairo_curve_to(k, 132, 182, 60, 174, 30, 200);
        cairo_curve_to(k, 4, 222, 10, 256, 40, 256);
        cairo_line_to(k, 120, 256);
        cairo_curve_to(k, 140, 256, 140, 230, 132, 212);
        cairo_close_path(k);
    };
    StyledShape(cr, footP, fc, kBodyLine, 10, 180, 130, 76);
    if (foot == 0) {  // shoe sole
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 248);
        cairo_line_to(cr, 124, 248);
        Stroke(cr, kWhite, 8);
    } else if (foot == 1) {  // toe beans
        for (int n = 0; n < 3; ++n) {
            cairo_new_path(cr);
            // The beans climb 4 units with each step away from the toe, following the slant of the
            // foot.
            Ellipse(cr, 30 + n * 22, 230 - n * 4, 8, 8);
            SetColor(cr, Accent(c));
            cairo_fill(cr);
        }
    } else {
        for (int n = 0; n < 3; ++n)
            FillOutlined(cr, [&](cairo_t* k) {
                double x = 22 + n * 22;
                Polygon(k, {{x, 246}, {x - 16, 260}, {x + 6, 256}});
            }, kCream, kBodyLine * 0.4);
    }
    cairo_restore(cr);
}

void DrawBody(cairo_t* cr, int i, int rarity) {
    // Back to front: legs, arms, torso (as the skeleton stacks them).
    const int order[5] = {3, 4, 1, 2, 0};
    for (int p : order) {
        const BodyPart& bp = kBodyParts[p];
        cairo_save(cr);
        // Moves the origin so that the part's pivot falls on its joint. The pivot is a fraction of
        // the part's size: 0.5 of a width of 170 puts the left edge 85 to the left of the joint.
        cairo_translate(cr, bp.jointInBox.x - bp.pivot.x * bp.size.w, bp.jointInBox.y - bp.pivot.y * bp.size.h);
        // Limbs are passed rarity 1, so the flourish is added once, with the torso.
        DrawBodyPart(cr, i, p, p == 0 ? rarity : 1);
        cairo_restore(cr);
    }
}

// ---- dances -----------------------------------------------------------------------------

void DrawDanceIcon(cairo_t* cr, int i, int rarity) {
    // Eighteen icons share out one turn of the hue circle: index 0 has hue 0.02 and index 9 has
    // 0.52. Dividing by 18.0 and not 18 keeps the fraction.
    Rgb c = Hsv(i / 18.0 + 0.02, 0.62, 1.0);
    StyledShape(cr, [](cairo_t* k) { Ellipse(k, 100, 100, 86, 86); }, c, 10, 14, 14, 172, 172);
    const int glyph = i % 6;
    auto noteHead = [&](double x, double y) { Ellipse(cr, x, y, 20, 15); };
    cairo_save(cr);
    cairo_translate(cr, 100, 100);
    // Integer division gives the three runs of six glyphs different tilts about the badge's
    // centre: -0.12 for 0 to 5, none for 6 to 11, and 0.12 radians, about 7 degrees, for 12 to 17.
    cairo_rotate(cr, (i / 6 - 1) * 0.12);
    cairo_translate(cr, -100, -100);
    cairo_new_path(cr);
    // The cases add to one path and paint nothing, so the whole glyph gets its outline and its
    // white in common passes further down.
    switch (glyph) {
        case 0:  // eighth note
            noteHead(84, 136);
            cairo_rectangle(cr, 96, 56, 10, 80);
            cairo_move_to(cr, 106, 56);
            cairo_curve_to(cr, 130, 70, 140, 90, 126, 110);
            cairo_curve_to(cr, 130, 92, 118, 82, 106, 80);
            cairo_close_path(cr);
            break;
        case 1:  // beamed notes
            noteHead(70, 140);
            noteHead(132, 128);
            cairo_rectangle(cr, 82, 66, 10, 74);
            cairo_rectangle(cr, 144, 54, 10, 74);
            Polygon(cr, {{82, 66}, {154, 54}, {154, 76}, {82, 88}});
            break;
        case 2:  // sound waves
            for (int k = 0; k < 3; ++k) {
                // Without a new sub-path, Cairo would join the end of one arc to the start of the
                // next with a straight line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, 60, 100, 30 + k * 28, -0.8, 0.8);
            }
            break;
        case 3:  // lightning
            Polygon(cr, {{110, 40}, {64, 108}, {98, 108}, {86, 160}, {138, 88}, {104, 88}});
            break;
        case 4:  // heartbeat line
            cairo_move_to(cr, 36, 104);
            cairo_line_to(cr, 70, 104);
            cairo_line_to(cr, 86, 66);
            cairo_line_to(cr, 108, 142);
            cairo_line_to(cr, 124, 96);
            cairo_line_to(cr, 164, 96);
            break;
        default:  // star with motion lines
            Star(cr, 112, 96, 42, 18, 5);
            cairo_move_to(cr, 38, 110);
            cairo_line_to(cr, 62, 110);
            cairo_move_to(cr, 44, 132);
            cairo_line_to(cr, 72, 132);
            break;
    }
    // The sound waves and the heartbeat are open lines and have to be stroked in white; filling
    // them would paint the area between their ends.
    bool filled = glyph != 2 && glyph != 4;
    // Stroking uses up the path, so a copy is kept and added again for the white pass. The
    // transform is the same at both points, so it lands in the same place. The copy belongs to
    // this function and is destroyed below.
    cairo_path_t* path = cairo_copy_path(cr);
    SetColor(cr, kOutline);
    // Both kinds show 8 units of outline: half of 16 around a filled glyph, and (30 - 14) / 2
    // beside a stroked one.
    cairo_set_line_width(cr, filled ? 16 : 30);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    if (filled) {
        SetColor(cr, kWhite);
        cairo_fill_preserve(cr);
        // The motion lines next to the star have no area, so the fill leaves them dark and a white
        // stroke is needed. It runs along the star too and thins its outline.
        if (glyph == 5) {
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
        }
    } else {
        SetColor(cr, kWhite);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
    }
    // The filled glyphs kept their path for a possible stroke; clear it so the flourish does not
    // pick it up.
    cairo_new_path(cr);
    cairo_path_destroy(path);
    cairo_restore(cr);
    RarityFlourish(cr, 200, 200, rarity);
}

void DrawNoneIcon(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 100, 100, 62, 0, 2 * M_PI);
    // The move starts a new piece, so no line joins the ring to the bar. The ends are 44 from the
    // centre in both directions, about 62 along the diagonal, which puts them on the ring.
    cairo_move_to(cr, 56, 144);
    cairo_line_to(cr, 144, 56);
    Stroke(cr, kOutline, 30);
    cairo_new_path(cr);
    cairo_arc(cr, 100, 100, 62, 0, 2 * M_PI);
    cairo_move_to(cr, 56, 144);
    cairo_line_to(cr, 144, 56);
    // Ring and bar share one path in both passes. The dark pass is finished before the light one
    // starts, so they merge where they cross, with 7 units of outline left around them.
    Stroke(cr, Hex(0xB8B8C8), 16);
}

}  // namespace content::art
