// Interface pictures, drawn with Cairo.
//
// Sections:
//   names              the numbered sprite names (card frames, stars, notes, ...)
//   Add                registers one drawn sprite
//   buttons and icons  bevels, the icon shapes, round buttons
//   shared shapes      coin, star, deep background, note glyph, rays, logo
//   Register...        one function per group of sprites, in registration order
//   RegisterBattle     the battle stage, its bar and banners, reward boxes and milestones
//   RegisterUi         calls the groups
#include "content/art/Ui.h"

#include <cmath>

#include "content/art/ArtNames.h"
#include "content/art/Draw.h"

namespace content::art {

namespace ui {
// None of these helpers checks its number. The groups below register CardFrame, Star and
// RarityBadge for 1 to 5, Congrats for 0 to 4, Note for 0 to 5, Background for 0 to 2 and
// RewardBox for 0 to 5, so the loop limits there and the numbers passed here have to stay in step.
std::string CardFrame(int r) { return "ui/card_frame_" + std::to_string(r); }
std::string Star(int r) { return "ui/star_" + std::to_string(r); }
std::string RarityBadge(int r) { return "ui/rarity_" + std::to_string(r); }
std::string Congrats(int k) { return "congrats/" + std::to_string(k); }
std::string Note(int k) { return "note/" + std::to_string(k); }
std::string Background(int k) { return "bg/" + std::to_string(k); }
std::string RewardBox(int r) { return "box/" + std::to_string(r); }
}  // namespace ui

namespace {

using DrawFn = std::function<void(cairo_t*)>;
// Outline width in canvas units. The bevel helpers also inset their faces by half of it, so
// changing it moves inner shapes as well as thickening lines.
constexpr double kUiLine = 6;

// Wraps a drawing function in a registry callback: the callback makes a w by h surface, lets fn
// draw on it and turns the finished bitmap into a sprite. The pivot is a fraction of the size, the
// centre unless given, and the slice border runs left, top, right, bottom.
void Add(engine::SpriteRegistry& reg, const std::string& name, int w, int h, DrawFn fn,
         engine::SliceBorder border = {}, engine::Vec2 pivot = {0.5f, 0.5f}) {
    // Captures by value, so the callback holds its own name, size, border and drawing function and
    // does not depend on locals of the Register functions or on their loop variables.
    reg.Register(name, [=](std::string_view) -> std::optional<engine::Sprite> {
        Surface s(w, h);
        // Each run gets a fresh surface, so a drawing function may leave a transform or line join
        // set at its end without affecting another sprite.
        fn(s.cr());
        return engine::Sprite::FromBitmap("", s.Finish(), pivot, border);
    });
}

// Candy button: dark lip below, face on top, a light band across the upper half.
void BevelRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c) {
    // The lip takes a tenth of the height out of h, so the whole button, shadow included, stays
    // inside the given box. At h = 132 the lip is 13.2 and the outlined body is 118.8 high.
    double lip = h * 0.1;
    // A new path before each layer drops points left by the caller or by a helper; otherwise they
    // would be filled along with this layer.
    cairo_new_path(cr);
    RoundedRect(cr, x, y + lip, w, h - lip, r);
    SetColor(cr, kOutline, 0.35);
    cairo_fill(cr);
    FillOutlined(cr, [&](cairo_t* k) { RoundedRect(k, x, y, w, h - lip, r); }, Darker(c, 0.22), kUiLine);
    cairo_new_path(cr);
    // The face is inset by half the outline on the left, right and top, and ends a further 0.9 lip
    // short at the bottom, which leaves a strip of the darker body showing. For h = 132 its height
    // is 132 - 13.2 - 6 - 11.88 = 100.92. The radius shrinks by the same 3 units to keep the
    // corners parallel, so r must be larger than that.
    RoundedRect(cr, x + kUiLine / 2, y + kUiLine / 2, w - kUiLine, h - lip - kUiLine - lip * 0.9, r - kUiLine / 2);
    SetColor(cr, c);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The radius is half the band's height, which gives it fully round ends; starting r / 2 in and
    // being r narrower centres it on the button.
    RoundedRect(cr, x + r * 0.5, y + kUiLine + 4, w - r, (h - lip) * 0.26, (h - lip) * 0.13);
    SetColor(cr, kWhite, 0.35);
    cairo_fill(cr);
}

void BevelCircle(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    // Unlike in BevelRect, the lip is added below the circle: the shadow reaches cy + 1.12 r.
    // RoundButton with cy = 64 and r = 62 therefore ends at 133.44 on its 140 canvas, which is why
    // its centre sits above the middle.
    double lip = r * 0.12;
    cairo_new_path(cr);
    Ellipse(cr, cx, cy + lip, r, r);
    SetColor(cr, kOutline, 0.35);
    cairo_fill(cr);
    FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, cx, cy, r, r); }, Darker(c, 0.22), kUiLine);
    cairo_new_path(cr);
    // Moving the centre up by half a lip and shortening the vertical radius by the same amount
    // keeps the top gap at 3 units, while the bottom gap grows to 3 plus a full lip. That crescent
    // of darker colour is what gives the button its depth.
    Ellipse(cr, cx, cy - lip * 0.5, r - kUiLine / 2, r - kUiLine / 2 - lip * 0.5);
    SetColor(cr, c);
    cairo_fill(cr);
    cairo_new_path(cr);
    Ellipse(cr, cx - r * 0.1, cy - r * 0.55, r * 0.55, r * 0.2);
    SetColor(cr, kWhite, 0.35);
    cairo_fill(cr);
}

// Icons live in a 96x96 box; filled shapes and stroked lines are both white
// with the dark outline.
struct Icon {
    // Only adds to the current path. Stroking, filling and colour belong to DrawIcon, which needs
    // the same path twice.
    DrawFn path;
    bool line = false;   // stroke the path instead of filling it
    double width = 14;   // stroke width for line icons
};

// Lays a wide dark stroke first and the coloured fill or narrower stroke over it, so the outline
// shows only where the top layer does not reach.
void DrawIcon(cairo_t* cr, const Icon& ic, Rgb fill = kWhite) {
    cairo_new_path(cr);
    ic.path(cr);
    // The copy lets one run of ic.path serve both layers. It is taken after any save and restore
    // inside the icon, so a mirrored Arrow is stored with its mirrored points. The copy is owned
    // here and has to be destroyed below.
    cairo_path_t* p = cairo_copy_path(cr);
    // Even-odd turns a shape drawn inside another into a hole, which the gear hub, phone screen
    // and dice pips rely on. The dark stroke also runs 6 units into each hole, so a gap up to 12
    // wide comes out solid dark instead of transparent.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (ic.line) {
        // A stroke is centred on its path, so the extra width is split between both sides: a 16
        // wide line gets a 28 wide backing and a 6 unit border.
        Stroke(cr, kOutline, ic.width + 2 * kUiLine);
        cairo_append_path(cr, p);
        Stroke(cr, fill, ic.width);
    } else {
        // Half of this 12 unit stroke lies inside the shape and is covered by the fill, leaving 6
        // units of outline outside.
        Stroke(cr, kOutline, 2 * kUiLine);
        cairo_append_path(cr, p);
        SetColor(cr, fill);
        cairo_fill(cr);
    }
    cairo_path_destroy(p);
    // The fill rule is context state. Left at even-odd, it would punch holes where later shapes in
    // the same picture overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Walks 32 points around the centre, four per tooth: two at radius 40, then two at radius 30. The
// half step offset puts points 0 and 1 on either side of angle 0, so the first tooth is centred
// there, and the angle between the radius changes slants the sides of the teeth.
Icon Gear() {
    return {[](cairo_t* k) {
        const int teeth = 8;
        for (int i = 0; i < teeth * 4; ++i) {
            double a = 2 * M_PI * (i - 0.5) / (teeth * 4), r = (i / 2) % 2 ? 30 : 40;
            double x = 48 + std::cos(a) * r, y = 48 + std::sin(a) * r;
            if (i == 0) cairo_move_to(k, x, y);
            else cairo_line_to(k, x, y);
        }
        cairo_close_path(k);
        // cairo_arc draws a line from the current point to its start. Starting a new sub-path
        // keeps the hub circle from being joined to the rim.
        cairo_new_sub_path(k);
        cairo_arc(k, 48, 48, 13, 0, 2 * M_PI);
    }};
}
// dir is a horizontal scale and has to be 1 or -1. With 1 the tip is at x = 48 + 36 = 84, with -1
// it is mirrored to 12. Zero would give a matrix that cannot be inverted, which puts the cairo
// context into an error state.
Icon Arrow(int dir) {
    return {[dir](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, 48, 48);
        cairo_scale(k, dir, 1);
        Polygon(k, {{36, 0}, {2, -32}, {2, -14}, {-34, -14}, {-34, 14}, {2, 14}, {2, 32}});
        cairo_restore(k);
    }};
}
// An open path, hence the line flag: filled, it would become a triangle.
Icon Check() {
    return {[](cairo_t* k) {
        cairo_move_to(k, 18, 50);
        cairo_line_to(k, 40, 70);
        cairo_line_to(k, 78, 26);
    }, true, 16};
}
// Both bars are sub-paths of one line icon, so the dark backing of both is laid down before either
// white bar and no outline cuts through the crossing.
Icon Cross() {
    return {[](cairo_t* k) {
        cairo_move_to(k, 24, 24);
        cairo_line_to(k, 72, 72);
        cairo_move_to(k, 72, 24);
        cairo_line_to(k, 24, 72);
    }, true, 16};
}
Icon Replay() {
    return {[](cairo_t* k) {
        // Ring open at the top right, arrowhead at its end pointing clockwise.
        cairo_arc(k, 48, 52, 32, -M_PI * 0.5, M_PI * 1.25);
        // Returns along radius 16, so the two arcs and the lines joining their ends enclose a band
        // 16 thick that can be filled like the other shapes.
        cairo_arc_negative(k, 48, 52, 16, M_PI * 1.25, -M_PI * 0.5);
        cairo_close_path(k);
        Polygon(k, {{46, 4}, {70, 28}, {46, 50}});
    }};
}
// One polygon. The door is a notch cut up from the bottom edge, from x = 40 to 56, so it needs no
// separate hole.
Icon House() {
    return {[](cairo_t* k) {
        Polygon(k, {{48, 10}, {88, 46}, {76, 46}, {76, 84}, {56, 84}, {56, 62}, {40, 62}, {40, 84}, {20, 84},
                    {20, 46}, {8, 46}});
    }};
}
Icon Music() {
    return {[](cairo_t* k) {
        Ellipse(k, 28, 72, 14, 11);
        Ellipse(k, 70, 64, 14, 11);
        // One outline goes up the left stem, along the slanted beam, down the right stem and back
        // along the inner edges.
        Polygon(k, {{36, 72}, {36, 22}, {80, 12}, {80, 64}, {74, 64}, {74, 28}, {42, 35}, {42, 72}});
    }};
}
// The two sound waves are filled bands, not lines, because an icon is either all filled or all
// stroked. Each goes out along one arc and back along a smaller one, giving radii 14 to 20 and 30
// to 36.
Icon Speaker() {
    return {[](cairo_t* k) {
        Polygon(k, {{10, 36}, {28, 36}, {50, 16}, {50, 80}, {28, 60}, {10, 60}});
        for (int i = 0; i < 2; ++i) {
            double r0 = 14 + i * 16;
            cairo_new_sub_path(k);
            cairo_arc(k, 56, 48, r0 + 6, -0.7, 0.7);
            cairo_arc_negative(k, 56, 48, r0, 0.7, -0.7);
            cairo_close_path(k);
        }
    }};
}
Icon Phone() {
    return {[](cairo_t* k) {
        RoundedRect(k, 30, 12, 36, 72, 8);
        cairo_new_sub_path(k);
        // Lies inside the body, so the even-odd rule leaves it open as the screen.
        cairo_rectangle(k, 36, 22, 24, 46);
        for (int s : {-1, 1})
            for (int i = 0; i < 2; ++i) {
                // Two bars on each side, 26 and 36 from the middle. The outer one starts 6 lower
                // and is 12 shorter, so both stay centred on y = 48.
                double x = 48 + s * (26 + i * 10);
                cairo_new_sub_path(k);
                cairo_rectangle(k, x - 2.5, 34 + i * 6, 5, 28 - i * 12);
            }
    }};
}
Icon Play() {
    return {[](cairo_t* k) {
        Polygon(k, {{30, 16}, {80, 48}, {30, 80}});
    }};
}
Icon Gift() {
    return {[](cairo_t* k) {
        cairo_rectangle(k, 14, 34, 68, 16);
        cairo_rectangle(k, 20, 50, 56, 36);
        cairo_new_sub_path(k);
        // The ribbon lies inside the lid and the box, so even-odd leaves it unfilled. At 10 wide
        // it is covered completely by the outline strokes coming in 6 units from each edge, and it
        // reads as a dark stripe.
        cairo_rectangle(k, 43, 34, 10, 52);
        cairo_new_sub_path(k);
        Ellipse(k, 36, 24, 12, 9);
        Ellipse(k, 60, 24, 12, 9);
    }};
}
// The cards overlap from x = 42 to 54. Even-odd leaves that 12 unit strip unfilled and the
// outlines of both cards fill it with dark, which separates them.
Icon Cards() {
    return {[](cairo_t* k) {
        RoundedRect(k, 14, 20, 40, 56, 8);
        RoundedRect(k, 42, 16, 40, 56, 8);
    }};
}
// Each pip is a hole of radius 6, the same as the outline's inward reach, so the pips come out as
// solid dark dots. A larger radius would leave a see-through centre.
Icon Dice() {
    return {[](cairo_t* k) {
        RoundedRect(k, 14, 14, 68, 68, 14);
        for (auto [x, y] : {std::pair{32, 32}, {64, 32}, {48, 48}, {32, 64}, {64, 64}}) {
            cairo_new_sub_path(k);
            cairo_arc(k, x, y, 6, 0, 2 * M_PI);
        }
    }};
}
Icon Mixer() {
    return {[](cairo_t* k) {
        for (int i = 0; i < 3; ++i) {
            double x = 22 + i * 26;
            cairo_rectangle(k, x - 4, 14, 8, 68);
            // The remainder only scatters the knobs: i = 0, 1, 2 gives offsets 0, 23 and 6, so
            // they sit at y = 30, 53 and 36 on their rails.
            double y = 30 + ((i * 23) % 40);
            cairo_rectangle(k, x - 12, y - 8, 24, 16);
        }
    }};
}

Icon Plus() {
    return {[](cairo_t* k) {
        cairo_rectangle(k, 38, 14, 20, 68);
        cairo_rectangle(k, 14, 38, 68, 20);
    }};
}
// With y growing downwards, the angles from pi to 2 pi cover the upper half of the circle. The
// inner arc runs back at radius 27 to make a band 11 thick, and the two ear cups are sub-paths of
// their own.
Icon Headphones() {
    return {[](cairo_t* k) {
        cairo_arc(k, 48, 54, 38, M_PI, 2 * M_PI);
        cairo_arc_negative(k, 48, 54, 27, 2 * M_PI, M_PI);
        cairo_close_path(k);
        cairo_new_sub_path(k);
        RoundedRect(k, 10, 50, 22, 34, 8);
        cairo_new_sub_path(k);
        RoundedRect(k, 64, 50, 22, 34, 8);
    }};
}

// The bar runs from upper left to lower right, its ends 0.6 r from the centre on each axis, about
// 0.85 r along the diagonal, so it stays within the circle. The 26 wide dark stroke leaves 7 units
// on each side of the 12 wide pink one.
void OffSlash(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.6, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.6, cy + r * 0.6);
    Stroke(cr, kOutline, 26);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.6, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.6, cy + r * 0.6);
    Stroke(cr, Hex(0xFF5C8A), 12);
}

// Maps the 96 unit icon box to a square of the given size centred on (cx, cy). Line widths scale
// too: at size 72 the factor is 0.75 and the 6 unit outline becomes 4.5. The restore lets the
// caller go on in its own coordinates.
void IconAt(cairo_t* cr, const Icon& ic, double cx, double cy, double size, Rgb fill = kWhite) {
    cairo_save(cr);
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    cairo_scale(cr, size / 96, size / 96);
    DrawIcon(cr, ic, fill);
    cairo_restore(cr);
}

// When off is set, the colour passed in is ignored in favour of grey and the slash goes over the
// icon, so an on and off pair can be registered with the same arguments apart from the flag.
void RoundButton(engine::SpriteRegistry& reg, const std::string& name, Rgb c, Icon ic, bool off = false) {
    Add(reg, name, 140, 140, [=](cairo_t* cr) {
        Rgb base = off ? Hex(0x9A98AE) : c;
        BevelCircle(cr, 70, 64, 62, base);
        // Centred at 60, not at the circle's 64, because BevelCircle raises the face by half a
        // lip: 64 - 3.72 is about 60.
        IconAt(cr, ic, 70, 60, 72);
        if (off) OffSlash(cr, 70, 60, 60);
    });
}

// All offsets and widths are multiples of r, so the coin looks alike at any size. The rim ellipse
// sits 0.1 r lower than the face and its path reaches cy + 1.1 r; callers need to leave room for
// that below. With cy = 44 and r = 40 it ends at 88 of a 96 canvas.
void CoinShape(cairo_t* cr, double cx, double cy, double r) {
    FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, cx, cy + r * 0.1, r, r); }, Hex(0xE09A1E), r * 0.12);
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, r - r * 0.06, r - r * 0.12);
    SetColor(cr, Hex(0xFFC83D));
    cairo_fill(cr);
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, r * 0.66, r * 0.64);
    Stroke(cr, Hex(0xE09A1E), r * 0.1);
    cairo_new_path(cr);
    Star(cr, cx, cy, r * 0.42, r * 0.18, 5);
    SetColor(cr, Hex(0xFFF1A8));
    cairo_fill(cr);
    cairo_new_path(cr);
    Ellipse(cr, cx - r * 0.42, cy - r * 0.42, r * 0.16, r * 0.1);
    SetColor(cr, kWhite, 0.8);
    cairo_fill(cr);
}

// s is the side of the square canvas and the other measures follow from it. With empty set, c is
// not used and the star is filled flat and dark.
void StarShape(cairo_t* cr, double s, Rgb c, bool empty) {
    double cx = s / 2, cy = s * 0.53, ro = s * 0.44, ri = s * 0.22;
    auto path = [&](cairo_t* k) { Star(k, cx, cy, ro, ri, 5); };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (empty) {
        FillOutlined(cr, path, Hex(0x3A3456), s * 0.06);
        return;
    }
    // The last four values are the box around the star's circle. For s = 128 they start at (7.68,
    // 11.52) with sides of 112.64; they have to follow the centre and outer radius if those
    // change.
    StyledShape(cr, path, c, s * 0.06, cx - ro, cy - ro, ro * 2, ro * 2);
}

// Paints the whole surface, so it has to be the first call in a picture. glowX and glowY are
// fractions of the width and height: 0.5 and 0.38 on 1080 by 1920 put the glow at (540, 729.6).
void DeepBackground(cairo_t* cr, int w, int h, Rgb base, double glowX, double glowY, uint64_t seed) {
    SetColor(cr, base);
    cairo_paint(cr);
    PaintGlow(cr, w * glowX, h * glowY, h * 0.62, Lighter(base, 0.22), 1);
    // Faint confetti dots so the big areas are not flat.
    engine::Random rng(seed);
    for (int i = 0; i < 70; ++i) {
        // The fixed seed makes the dots repeatable, and they depend on the order of the draws from
        // rng: x, y, radius, then colour. Adding or moving a draw rearranges the dots that follow
        // it in each background.
        double x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(6, 22);
        cairo_new_path(cr);
        Ellipse(cr, x, y, r, r);
        Rgb c = kWheel[rng.Index(10)];
        SetColor(cr, c, 0.07);
        cairo_fill(cr);
    }
}

// The number selects both looks: k % 3 gives a tilt of -0.2, 0 or 0.2 radians and k % 2 chooses a
// single note with a flag or a beamed pair. Together they repeat after six values, so k = 6 looks
// like k = 0.
void NoteGlyph(cairo_t* cr, int k, Rgb c) {
    cairo_save(cr);
    // Moving the origin to (48, 48) and back makes the rotation turn about the middle of the icon
    // box instead of its corner.
    cairo_translate(cr, 48, 48);
    cairo_rotate(cr, (k % 3 - 1) * 0.2);
    cairo_translate(cr, -48, -48);
    Icon ic{[k](cairo_t* q) {
        if (k % 2 == 0) {
            Ellipse(q, 38, 70, 16, 12);
            cairo_rectangle(q, 48, 14, 8, 56);
            // The stem's right edge is x = 56, where the flag below starts and ends, so the two
            // join without a gap.
            cairo_move_to(q, 56, 14);
            cairo_curve_to(q, 76, 24, 82, 40, 72, 54);
            cairo_curve_to(q, 74, 40, 66, 34, 56, 34);
            cairo_close_path(q);
        } else {
            Ellipse(q, 26, 72, 14, 11);
            Ellipse(q, 70, 64, 14, 11);
            Polygon(q, {{34, 72}, {34, 22}, {80, 12}, {80, 64}, {74, 64}, {74, 30}, {40, 37}, {40, 72}});
        }
    }};
    DrawIcon(cr, ic, c);
    cairo_restore(cr);
}

// Draws n wedges, each filling half of its share of the circle. For n = 16 a wedge begins every
// 22.5 degrees and spans 11.25, with an equal gap after it. The colour has the given alpha at the
// centre and fades to nothing at r, so the outer arcs leave no visible edge.
void Rays(cairo_t* cr, double cx, double cy, double r, int n, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        double a0 = 2 * M_PI * i / n, a1 = a0 + M_PI / n;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
    }
    // The context keeps its own reference to the pattern, so the destroy below only gives up the
    // one from the create call.
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Indexed directly by rarity 1 to 5; entry 0 just holds the place so that no subtraction is
// needed.
const char* kRarityWords[6] = {"", "COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
// One word for each Congrats number. The loop in RegisterStars runs to 5 and has to match this
// length.
const char* kCheers[5] = {"AWESOME!", "GREAT!", "AMAZING!", "SUPER!", "WOW!"};

void Logo(cairo_t* cr, double cx, double cy, double size) {
    const char* letters[] = {"w", "o", "b", "b", "l", "e"};
    // Slot widths, one per letter, as fractions of 0.7 of the letter size. letters, widths and
    // cols are read side by side by the fixed loop of six, so they must keep the same length and
    // order.
    const double widths[] = {1.0, 0.78, 0.8, 0.8, 0.42, 0.76};
    const Rgb cols[] = {kWheel[0], kWheel[2], kWheel[4], kWheel[6], kWheel[8], kWheel[1]};
    double total = 0;
    for (double w : widths) total += w;
    // Starts half the total width left of cx. The widths add up to 4.56, so at size 240 the word
    // is 4.56 * 168 = 766.08 wide and, centred on 430, runs from about 47 to 813 on the 860 wide
    // logo canvas.
    double x = cx - total * size * 0.7 / 2;
    for (int i = 0; i < 6; ++i) {
        double lw = widths[i] * size * 0.7;
        cairo_save(cr);
        // Even letters are raised and odd ones lowered, by about 9.2 units at size 240, and the
        // tilt below cycles through -0.09, 0 and 0.09 radians. Moving the origin to the slot's
        // centre first makes each letter turn about itself.
        double lx = x + lw / 2, ly = cy + ((i % 2) ? 10 : -10) * size / 260;
        cairo_translate(cr, lx, ly);
        cairo_rotate(cr, ((i % 3) - 1) * 0.09);
        // Shadow, then the letter with a thick outline.
        DrawLabel(cr, letters[i], 0, size * 0.05, size, kOutline, size * 0.09, 0, kOutline);
        DrawLabel(cr, letters[i], 0, 0, size, cols[i], size * 0.07, 0, kOutline);
        cairo_restore(cr);
        // Advances by the plain slot width, so the bounce and tilt do not add up along the word.
        x += lw;
    }
}

// Rectangular and round buttons.
void RegisterButtons(engine::SpriteRegistry& reg) {
    using namespace ui;
    struct Named { const char* name; unsigned hex; };
    // The 44 unit slice border encloses the rounded corners, which end 4 + 28 = 32 units in, so
    // stretching a button leaves them undistorted. The colour is copied into each callback, since
    // b is gone after the loop.
    for (Named b : {Named{kBtnGreen, 0x3DDC97}, {kBtnBlue, 0x4A8CFF}, {kBtnOrange, 0xFF8A3D}, {kBtnRed, 0xFF5C8A},
                    {kBtnGrey, 0x9A98AE}, {kBtnPurple, 0x7A5CFF}})
        Add(reg, b.name, 320, 140, [c = Hex(b.hex)](cairo_t* cr) { BevelRect(cr, 4, 4, 312, 132, 28, c); },
            {44, 44, 44, 44});

    // Round ones carry an icon.
    RoundButton(reg, kBtnClose, Hex(0xFF5C8A), Cross());
    RoundButton(reg, kBtnBack, Hex(0x4A8CFF), Arrow(-1));
    RoundButton(reg, kBtnSettings, Hex(0x7A5CFF), Gear());
    RoundButton(reg, kBtnNext, Hex(0x3DDC97), Arrow(1));
    RoundButton(reg, kBtnDone, Hex(0x3DDC97), Check());
    RoundButton(reg, kBtnReplay, Hex(0xFF8A3D), Replay());
    RoundButton(reg, kBtnHome, Hex(0x4A8CFF), House());
    RoundButton(reg, kBtnMusicOn, Hex(0xC45CFF), Music());
    // Passes the same purple as the on state; the flag makes RoundButton swap it for grey and add
    // the slash. The sound and vibration pairs work in the same way.
    RoundButton(reg, kBtnMusicOff, Hex(0xC45CFF), Music(), true);
    RoundButton(reg, kBtnSoundOn, Hex(0x2EC4D6), Speaker());
    RoundButton(reg, kBtnSoundOff, Hex(0x2EC4D6), Speaker(), true);
    RoundButton(reg, kBtnVibrationOn, Hex(0xFF8A3D), Phone());
    RoundButton(reg, kBtnVibrationOff, Hex(0xFF8A3D), Phone(), true);
}

// Bare icons.
void RegisterIcons(engine::SpriteRegistry& reg) {
    using namespace ui;
    struct NamedIcon { const char* name; Icon icon; };
    for (const NamedIcon& n : {NamedIcon{kIconGear, Gear()}, {kIconArrowLeft, Arrow(-1)}, {kIconArrowRight, Arrow(1)},
                               {kIconCheck, Check()}, {kIconX, Cross()}, {kIconReplay, Replay()}, {kIconHome, House()},
                               {kIconMusic, Music()}, {kIconSound, Speaker()}, {kIconVibration, Phone()},
                               {kIconPlay, Play()}, {kIconGift, Gift()}, {kIconCollection, Cards()},
                               {kIconDice, Dice()}, {kIconMix, Mixer()}})
        Add(reg, n.name, 96, 96, [ic = n.icon](cairo_t* cr) {
            // Shrinks the 96 box to 84 and leaves 6 units around it, because DrawIcon's outline
            // extends beyond the icon's shape. At this scale of 0.875 the outline is 5.25 wide and
            // would otherwise risk being cut at the canvas edge.
            cairo_translate(cr, 6, 6);
            cairo_scale(cr, 84.0 / 96, 84.0 / 96);
            DrawIcon(cr, ic);
        });
}

// Badges and marks: the AD and coin badges, battle swords, lock, tick and dots.
void RegisterBadges(engine::SpriteRegistry& reg) {
    using namespace ui;
    Add(reg, kBadgeAd, 150, 80, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 4, 4, 142, 72, 22); }, Hex(0xFF8A3D), kUiLine);
        cairo_new_path(cr);
        RoundedRect(cr, 16, 10, 118, 18, 9);
        SetColor(cr, kWhite, 0.3);
        cairo_fill(cr);
        FillOutlined(cr, [](cairo_t* k) { Ellipse(k, 42, 40, 22, 22); }, kWhite, 4);
        cairo_new_path(cr);
        Polygon(cr, {{35, 28}, {55, 40}, {35, 52}});
        SetColor(cr, Hex(0xFF8A3D));
        cairo_fill(cr);
        DrawLabel(cr, "AD", 100, 41, 38, kWhite, 4);
    });
    // The left slice of 80 holds the whole coin, whose face ends near x = 70, and the right slice
    // of 40 holds the round end of the pill. Only the plain stretch between them grows.
    Add(reg, kBadgeCoin, 220, 80, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 4, 8, 212, 64, 32); }, Hex(0x3A2E5C), kUiLine);
        CoinShape(cr, 40, 38, 30);
    }, {80, 0, 40, 0});
    Add(reg, kBadgeBattle, 96, 96, [](cairo_t* cr) {
        BevelCircle(cr, 48, 46, 42, Hex(0xFF5C8A));
        for (int s : {-1, 1}) {
            cairo_save(cr);
            // Each sword is drawn upright around the origin and then turned 45 degrees to one
            // side, so one set of coordinates serves both. The second lies on top of the first.
            cairo_translate(cr, 48, 46);
            cairo_rotate(cr, s * M_PI / 4);
            FillOutlined(cr, [](cairo_t* k) {
                Polygon(k, {{-5, -34}, {0, -40}, {5, -34}, {5, 14}, {-5, 14}});
            }, Hex(0xE8ECF5), 4);
            FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, -14, 14, 28, 7, 3); }, Hex(0xFFC83D), 4);
            FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, -4, 21, 8, 14, 3); }, Hex(0x8A5A3C), 4);
            cairo_restore(cr);
        }
    });
    Add(reg, kIconLock, 120, 120, [](cairo_t* cr) {
        cairo_new_path(cr);
        // cairo_arc raises the end angle until it passes the start, so pi to 0 goes over the top.
        // The left leg is a separate sub-path, as the arc already ends at the right one.
        cairo_arc(cr, 60, 50, 24, M_PI, 0);
        cairo_line_to(cr, 84, 60);
        cairo_move_to(cr, 36, 60);
        cairo_line_to(cr, 36, 50);
        Stroke(cr, kOutline, 22);
        // The shackle's path is built again for the second stroke. Widths 22 and 10 leave a 6 unit
        // border, equal to kUiLine.
        cairo_new_path(cr);
        cairo_arc(cr, 60, 50, 24, M_PI, 0);
        cairo_line_to(cr, 84, 60);
        cairo_move_to(cr, 36, 60);
        cairo_line_to(cr, 36, 50);
        Stroke(cr, Hex(0xC9CCD8), 10);
        // Drawn after the shackle so that the body, from y = 56, hides the ends of the legs at y =
        // 60.
        StyledShape(cr, [](cairo_t* k) { RoundedRect(k, 22, 56, 76, 56, 14); }, Hex(0xFFC83D), kUiLine, 22, 56, 76, 56);
        FillOutlined(cr, [](cairo_t* k) {
            Ellipse(k, 60, 78, 9, 9);
            cairo_rectangle(k, 56, 80, 8, 16);
        }, kOutline, 1);
    });
    Add(reg, kIconTick, 96, 96, [](cairo_t* cr) {
        BevelCircle(cr, 48, 46, 40, Hex(0x3DDC97));
        IconAt(cr, Check(), 48, 44, 60);
    });
    Add(reg, kDotNotify, 48, 48, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) { Ellipse(k, 24, 24, 18, 18); }, Hex(0xFF3D5E), 5);
        cairo_new_path(cr);
        Ellipse(cr, 18, 17, 6, 4);
        SetColor(cr, kWhite, 0.8);
        cairo_fill(cr);
    });
    Add(reg, kStepDot, 72, 72, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) { Ellipse(k, 36, 36, 28, 28); }, kWhite, kUiLine);
        cairo_new_path(cr);
        Ellipse(cr, 28, 26, 10, 6);
        SetColor(cr, kWhite, 0.9);
        cairo_fill(cr);
    });
}

// Native ads: the advertiser's icon and the ad-choices mark the simulated
// network hands out, and the grey frame a widget shows when an ad has no icon.
void RegisterNativeAd(engine::SpriteRegistry& reg) {
    using namespace ui;
    Add(reg, kNativeIcon, 192, 192, [](cairo_t* cr) {
        StyledShape(cr, [](cairo_t* k) { RoundedRect(k, 8, 8, 176, 176, 40); }, Hex(0x2EC4D6), kUiLine, 8, 8, 176, 176);
        // A puzzle piece: a square with a knob on top and on the right.
        StyledShape(cr, [](cairo_t* k) {
            // The box passed with this shape covers the square and both knobs: the right one
            // reaches 130 + 16 = 146 and the top one starts at 62 - 16 = 46, which gives 50, 46
            // and sides of 96.
            cairo_new_sub_path(k);
            RoundedRect(k, 50, 66, 76, 76, 10);
            cairo_new_sub_path(k);
            cairo_arc(k, 88, 62, 16, 0, 2 * M_PI);
            cairo_new_sub_path(k);
            cairo_arc(k, 130, 104, 16, 0, 2 * M_PI);
        }, Hex(0xFFC83D), kUiLine, 50, 46, 96, 96);
    });
    Add(reg, kNativeAdChoices, 72, 72, [](cairo_t* cr) {
        // A blue tab with a white "i" in a ring and a play notch.
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 4, 14, 64, 44, 14); }, Hex(0x4A8CFF), 4);
        FillOutlined(cr, [](cairo_t* k) { Ellipse(k, 26, 36, 14, 14); }, kWhite, 3);
        cairo_new_path(cr);
        cairo_rectangle(cr, 23.5, 33, 5, 12);
        cairo_arc(cr, 26, 28, 3, 0, 2 * M_PI);
        SetColor(cr, Hex(0x4A8CFF));
        cairo_fill(cr);
        cairo_new_path(cr);
        Polygon(cr, {{46, 27}, {60, 36}, {46, 45}});
        SetColor(cr, kWhite);
        cairo_fill(cr);
    });
    Add(reg, kNativePlaceholder, 192, 192, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 8, 8, 176, 176, 40); }, Hex(0xC9CCD8), kUiLine);
        // A picture frame: hills and a sun, in a lighter grey.
        cairo_new_path(cr);
        Polygon(cr, {{40, 140}, {80, 92}, {106, 120}, {124, 100}, {152, 140}});
        SetColor(cr, Hex(0xE8ECF5));
        cairo_fill(cr);
        cairo_new_path(cr);
        Ellipse(cr, 128, 64, 16, 16);
        SetColor(cr, Hex(0xE8ECF5));
        cairo_fill(cr);
    });
}

// Panels: the card, the popup panel, the veil behind popups, the title ribbon.
void RegisterPanels(engine::SpriteRegistry& reg) {
    using namespace ui;
    // The 56 unit slices are larger than the corners, which end 6 + 36 = 42 units in. The shadow
    // path lies 10 units lower than the white body and reaches y = 154, so it stays on the canvas.
    Add(reg, kCard, 160, 160, [](cairo_t* cr) {
        cairo_new_path(cr);
        RoundedRect(cr, 8, 16, 144, 138, 36);
        SetColor(cr, Hex(0x0E0B1E), 0.35);
        cairo_fill(cr);
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 6, 6, 148, 140, 36); }, kWhite, kUiLine);
    }, {56, 56, 56, 56});
    // The top slice of 130 takes in the whole purple header and its dividing line at y = 110, so a
    // taller panel stretches only the cream part below.
    Add(reg, kPanel, 300, 360, [](cairo_t* cr) {
        cairo_new_path(cr);
        RoundedRect(cr, 10, 22, 280, 332, 40);
        SetColor(cr, Hex(0x0E0B1E), 0.4);
        cairo_fill(cr);
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 6, 6, 288, 340, 40); }, kCream, kUiLine);
        cairo_save(cr);
        cairo_new_path(cr);
        RoundedRect(cr, 6, 6, 288, 340, 40);
        // Clips to the panel's rounded shape so that the square-cornered header bands cannot spill
        // past the top corners. The restore further down removes the clip again.
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, 300, 110);
        SetColor(cr, Hex(0x7A5CFF));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 14, 300, 26);
        SetColor(cr, kWhite, 0.18);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 6, 110);
        cairo_line_to(cr, 294, 110);
        Stroke(cr, kOutline, kUiLine);
        cairo_new_path(cr);
        // The header was painted over the inner half of the panel's outline, so the outline is
        // drawn once more on top.
        RoundedRect(cr, 6, 6, 288, 340, 40);
        Stroke(cr, kOutline, kUiLine);
    }, {60, 130, 60, 60});
    // One flat colour, so a tiny picture can be stretched to any size without a visible
    // difference.
    Add(reg, kVeil, 16, 16, [](cairo_t* cr) {
        SetColor(cr, Hex(0x0E0B1E), 0.6);
        cairo_paint(cr);
    });
    // The tails go first so that the band covers their inner ends. The side slices of 110 contain
    // each tail, and only the band between them stretches.
    Add(reg, kRibbon, 520, 140, [](cairo_t* cr) {
        for (int s : {-1, 1}) {
            FillOutlined(cr, [s](cairo_t* k) {
                // s mirrors the tail: on the left x = 10 and xi = 70, on the right 510 and 450.
                // The inner ends thus lie 10 units under the band, which spans 60 to 460, and x -
                // s * 30 cuts the notch inwards on both sides.
                double x = 260 + s * 250, xi = 260 + s * 190;
                Polygon(k, {{xi, 40}, {x, 40}, {x - s * 30, 82}, {x, 124}, {xi, 124}});
            }, Hex(0xD9466E), kUiLine);
        }
        StyledShape(cr, [](cairo_t* k) {
            cairo_move_to(k, 60, 20);
            cairo_curve_to(k, 200, 6, 320, 6, 460, 20);
            cairo_line_to(k, 460, 104);
            cairo_curve_to(k, 320, 90, 200, 90, 60, 104);
            cairo_close_path(k);
        }, Hex(0xFF5C8A), kUiLine, 60, 8, 400, 96);
    }, {110, 0, 110, 0});
}

// Frames: item frames (plain, selected, empty) and the rarity card frames.
void RegisterFrames(engine::SpriteRegistry& reg) {
    using namespace ui;
    Add(reg, kItemFrame, 220, 220, [](cairo_t* cr) {
        cairo_new_path(cr);
        RoundedRect(cr, 8, 16, 204, 198, 38);
        SetColor(cr, Hex(0x0E0B1E), 0.3);
        cairo_fill(cr);
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 6, 6, 208, 200, 38); }, Hex(0xE9E4F7), kUiLine);
        cairo_new_path(cr);
        RoundedRect(cr, 16, 14, 188, 172, 30);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }, {56, 56, 56, 56});
    Add(reg, kItemFrameSelected, 220, 220, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 4, 4, 212, 210, 40); }, Hex(0x3DDC97), kUiLine);
        cairo_new_path(cr);
        RoundedRect(cr, 18, 16, 184, 176, 28);
        SetColor(cr, Hex(0xF4FFF8));
        // Keeps the path after filling so that the stroke below can use it again.
        cairo_fill_preserve(cr);
        Stroke(cr, Hex(0x2BB57B), 4);
        cairo_new_path(cr);
        RoundedRect(cr, 30, 8, 160, 6, 3);
        SetColor(cr, kWhite, 0.6);
        cairo_fill(cr);
    }, {56, 56, 56, 56});
    Add(reg, kItemBgEmpty, 220, 220, [](cairo_t* cr) {
        cairo_new_path(cr);
        RoundedRect(cr, 10, 10, 200, 196, 36);
        SetColor(cr, Hex(0xD6D1E8));
        cairo_fill_preserve(cr);
        double dash[] = {18, 14};
        // The dash pattern is context state: it has to be set before the stroke and is cleared
        // after it so that further strokes would be solid.
        cairo_set_dash(cr, dash, 2, 0);
        Stroke(cr, Hex(0x9A98AE), 6);
        cairo_set_dash(cr, nullptr, 0, 0);
    }, {56, 56, 56, 56});
    for (int r = 1; r <= 5; ++r)
        Add(reg, CardFrame(r), 300, 400, [r](cairo_t* cr) {
            Rgb c = kRarity[r];
            FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 6, 6, 288, 388, 36); }, c, kUiLine);
            cairo_new_path(cr);
            RoundedRect(cr, 14, 10, 272, 40, 20);
            SetColor(cr, kWhite, 0.35);
            cairo_fill(cr);
            // r % 3 picks the dark base, so rarities 1 to 5 use entries 1, 2, 0, 1 and 2, each
            // tinted with a little of the frame's own colour.
            FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 26, 26, 248, 348, 24); },
                         Mix(kDeep[r % 3], c, 0.18), kUiLine);
            // Gem on the top edge, larger for rarer cards.
            double g = 10 + r * 3;
            FillOutlined(cr, [g](cairo_t* k) {
                Polygon(k, {{150, 16 - g * 0.6}, {150 + g, 16}, {150, 16 + g * 0.9}, {150 - g, 16}});
            }, Lighter(c, 0.4), 4);
        }, {64, 64, 64, 64});
}

// Stars, rarity badges and the congratulation banners.
void RegisterStars(engine::SpriteRegistry& reg) {
    using namespace ui;
    // The colour is left at its default because StarShape does not read it for an empty star.
    Add(reg, kStarEmpty, 128, 128, [](cairo_t* cr) { StarShape(cr, 128, {}, true); });
    Add(reg, kStarFilled, 128, 128, [](cairo_t* cr) { StarShape(cr, 128, kRarity[5], false); });
    for (int r = 1; r <= 5; ++r) {
        // Star(r) here is the name helper from ui, while Star with a cairo context is the drawing
        // function; the arguments decide which one is called.
        Add(reg, Star(r), 128, 128, [r](cairo_t* cr) { StarShape(cr, 128, kRarity[r], false); });
        Add(reg, RarityBadge(r), 360, 110, [r](cairo_t* cr) {
            BevelRect(cr, 6, 6, 348, 98, 40, kRarity[r]);
            DrawLabel(cr, kRarityWords[r], 180, 48, 44, kWhite, 4, 300);
            if (r >= 4) {
                Sparkle(cr, 26, 20, 14, kWhite);
                Sparkle(cr, 336, 84, 11, kWhite);
            }
        });
    }
    for (int k = 0; k < 5; ++k)
        Add(reg, Congrats(k), 640, 360, [k](cairo_t* cr) {
            // Takes the odd colours 1, 3, 5, 7 and 9, so the five banners all differ.
            Rgb c = kWheel[(k * 2 + 1) % 10];
            Rays(cr, 320, 180, 300, 14, Lighter(c, 0.3), 0.8);
            // The box is the star's outer circle: 320 - 170 = 150, 176 - 170 = 6, and sides of
            // 340.
            StyledShape(cr, [](cairo_t* q) { Star(q, 320, 176, 170, 120, 12, -90); }, c, 8, 150, 6, 340, 340);
            FillOutlined(cr, [](cairo_t* q) {
                cairo_move_to(q, 40, 170);
                cairo_curve_to(q, 200, 140, 440, 140, 600, 170);
                cairo_line_to(q, 600, 262);
                cairo_curve_to(q, 440, 232, 200, 232, 40, 262);
                cairo_close_path(q);
            }, Hex(0xFF5C8A), 8);
            DrawLabel(cr, kCheers[k], 320, 206, 76, kWhite, 7, 520);
            Sparkle(cr, 120, 80, 26, Hex(0xFFC83D));
            Sparkle(cr, 530, 300, 22, Hex(0xFFC83D));
            Sparkle(cr, 560, 70, 16, kWhite);
        });
}

// Coins.
void RegisterCoins(engine::SpriteRegistry& reg) {
    using namespace ui;
    Add(reg, kCoin, 96, 96, [](cairo_t* cr) { CoinShape(cr, 48, 44, 40); });
    Add(reg, kCoinStack, 160, 160, [](cairo_t* cr) {
        // Goes from the bottom coin at y = 132 up to y = 78 in steps of 18, so each coin covers
        // the back of the one beneath it.
        for (int n = 0; n < 4; ++n) {
            double y = 132 - n * 18;
            FillOutlined(cr, [y](cairo_t* k) { Ellipse(k, 62, y, 50, 18); }, Hex(0xE09A1E), 5);
            cairo_new_path(cr);
            Ellipse(cr, 62, y - 4, 46, 13);
            SetColor(cr, Hex(0xFFC83D));
            cairo_fill(cr);
        }
        CoinShape(cr, 112, 96, 40);
    });
    // The left slice of 100 keeps the coin whole, as its face ends before x = 88, and the right
    // slice of 50 keeps the pill's round end.
    Add(reg, kCoinBanner, 320, 100, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 30, 18, 284, 68, 34); }, Hex(0x2B2140), kUiLine);
        cairo_new_path(cr);
        RoundedRect(cr, 70, 26, 230, 14, 7);
        SetColor(cr, kWhite, 0.12);
        cairo_fill(cr);
        CoinShape(cr, 48, 48, 40);
    }, {100, 0, 50, 0});
}

// Notes.
void RegisterNotes(engine::SpriteRegistry& reg) {
    using namespace ui;
    // Steps of 7 modulo 10 give colours 0, 7, 4, 1, 8 and 5, so no two of the six notes share one.
    for (int k = 0; k < 6; ++k)
        Add(reg, Note(k), 96, 96, [k](cairo_t* cr) { NoteGlyph(cr, k, kWheel[(k * 7) % 10]); });
    Add(reg, kNoteWhite, 96, 96, [](cairo_t* cr) { NoteGlyph(cr, 0, kWhite); });
}

// Progress and loading.
void RegisterProgress(engine::SpriteRegistry& reg) {
    using namespace ui;
    // Same canvas size and slices as the fill below, so that the two line up when stretched alike.
    // The round ends fit the 28 unit slices exactly: 4 + 24 here, 8 + 20 for the fill, which is
    // inset by 4 more.
    Add(reg, kProgressBack, 240, 56, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 4, 4, 232, 48, 24); }, Hex(0x2B2140), kUiLine);
        cairo_new_path(cr);
        RoundedRect(cr, 12, 10, 216, 10, 5);
        SetColor(cr, Hex(0x0E0B1E), 0.5);
        cairo_fill(cr);
    }, {28, 0, 28, 0});
    Add(reg, kProgressFill, 240, 56, [](cairo_t* cr) {
        cairo_new_path(cr);
        RoundedRect(cr, 8, 8, 224, 40, 20);
        SetColor(cr, Hex(0x3DDC97));
        cairo_fill(cr);
        cairo_new_path(cr);
        RoundedRect(cr, 8, 34, 224, 14, 7);
        SetColor(cr, Hex(0x2BB57B));
        cairo_fill(cr);
        cairo_new_path(cr);
        RoundedRect(cr, 20, 13, 200, 9, 4.5);
        SetColor(cr, kWhite, 0.45);
        cairo_fill(cr);
    }, {28, 0, 28, 0});
    Add(reg, kSpinner, 160, 160, [](cairo_t* cr) {
        for (int i = 0; i < 10; ++i) {
            // Starts at the top and goes clockwise, since y grows downwards. Radius and opacity
            // rise with i, from 8 to 20.6 and from 0.3 to 0.93, forming a tail that leads up to
            // the largest dot.
            double a = 2 * M_PI * i / 10 - M_PI / 2, r = 8 + i * 1.4;
            double x = 80 + std::cos(a) * 56, y = 80 + std::sin(a) * 56;
            cairo_new_path(cr);
            Ellipse(cr, x, y, r, r);
            SetColor(cr, kOutline, 0.3 + i * 0.07);
            cairo_fill_preserve(cr);
            cairo_new_path(cr);
            Ellipse(cr, x, y, r - 4, r - 4);
            SetColor(cr, kWhite, 0.3 + i * 0.07);
            cairo_fill(cr);
        }
    });
    Add(reg, kLoadingBack, 720, 64, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 4, 4, 712, 56, 28); }, Hex(0x2B2140), kUiLine);
    }, {32, 0, 32, 0});
    Add(reg, kLoadingFill, 720, 64, [](cairo_t* cr) {
        cairo_new_path(cr);
        RoundedRect(cr, 10, 10, 700, 44, 22);
        SetColor(cr, Hex(0xFFC83D));
        cairo_fill(cr);
        cairo_save(cr);
        cairo_new_path(cr);
        RoundedRect(cr, 10, 10, 700, 44, 22);
        // Keeps the slanted stripes and the light band inside the bar's rounded ends.
        cairo_clip(cr);
        cairo_new_path(cr);
        // Stripes 28 wide repeat every 56 units and lean 32 to the right over the height. Starting
        // at -40 covers the left end, where the lean would otherwise leave a gap. They are
        // gathered in one path and filled once, at an even opacity.
        for (double x = -40; x < 760; x += 56) Polygon(cr, {{x, 64}, {x + 28, 64}, {x + 60, 0}, {x + 32, 0}});
        SetColor(cr, Hex(0xFF8A3D), 0.55);
        cairo_fill(cr);
        cairo_new_path(cr);
        RoundedRect(cr, 24, 14, 672, 10, 5);
        SetColor(cr, kWhite, 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
    }, {32, 0, 32, 0});
}

// Tutorial.
void RegisterTutorial(engine::SpriteRegistry& reg) {
    using namespace ui;
    // The pivot given at the end, 0.4 and 0.04, is (72, 8.8) on this canvas, which is the
    // fingertip. Placing the sprite thus puts the fingertip on the target, and moving the finger
    // in the drawing means changing the pivot as well.
    Add(reg, kHand, 180, 220, [](cairo_t* cr) {
        auto hand = [](cairo_t* k) {
            // Index finger up; fingertip near (72, 10).
            cairo_move_to(k, 52, 100);
            cairo_line_to(k, 52, 34);
            cairo_curve_to(k, 52, 4, 92, 4, 92, 34);
            cairo_line_to(k, 92, 92);
            cairo_curve_to(k, 96, 76, 124, 76, 126, 96);
            cairo_curve_to(k, 130, 82, 156, 84, 158, 104);
            cairo_curve_to(k, 160, 92, 176, 96, 176, 114);
            cairo_line_to(k, 174, 160);
            cairo_curve_to(k, 170, 200, 140, 214, 110, 214);
            cairo_curve_to(k, 70, 214, 48, 190, 30, 160);
            cairo_line_to(k, 8, 124);
            cairo_curve_to(k, -2, 106, 24, 92, 40, 110);
            cairo_close_path(k);
        };
        StyledShape(cr, hand, kWhite, 7, 8, 6, 168, 208);
        cairo_new_path(cr);
        cairo_move_to(cr, 92, 100);
        cairo_line_to(cr, 92, 120);
        cairo_move_to(cr, 126, 100);
        cairo_line_to(cr, 126, 120);
        Stroke(cr, kOutline, 5);
        // The cuff comes last so that it covers the lower edge of the hand.
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 56, 188, 116, 30, 12); }, Hex(0x4A8CFF), 6);
    }, {}, {0.4f, 0.04f});
    Add(reg, kTapRipple, 200, 200, [](cairo_t* cr) {
        cairo_new_path(cr);
        Ellipse(cr, 100, 100, 84, 84);
        Stroke(cr, kWhite, 14);
        cairo_new_path(cr);
        Ellipse(cr, 100, 100, 56, 56);
        SetColor(cr, kWhite, 0.35);
        cairo_fill(cr);
    });
}

// Effects.
void RegisterEffects(engine::SpriteRegistry& reg) {
    using namespace ui;
    // The rays' radius is half the canvas, so they have faded out completely where they reach its
    // edges.
    Add(reg, kRays, 900, 900, [](cairo_t* cr) { Rays(cr, 450, 450, 450, 16, Hex(0xFFF1C0), 0.55); });
    Add(reg, kSparkle, 96, 96, [](cairo_t* cr) { Sparkle(cr, 48, 48, 42, Hex(0xFFE27A)); });
    // The opacity falls quickly to 0.35 at 40 percent of the radius and then slowly to 0 at the
    // edge. Beyond the last stop a gradient keeps its end colour, so the corners stay transparent.
    Add(reg, kGlow, 256, 256, [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_radial(128, 128, 0, 128, 128, 128);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    });
}

// The beat-mixing stage: slot spots and lights, its round buttons, the loop ring.
void RegisterMixStage(engine::SpriteRegistry& reg) {
    using namespace ui;
    RoundButton(reg, kMixBtnPlus, Hex(0x3DDC97), Plus());
    RoundButton(reg, kMixBtnMute, Hex(0x2EC4D6), Speaker());
    RoundButton(reg, kMixBtnMuted, Hex(0x2EC4D6), Speaker(), true);
    RoundButton(reg, kMixBtnSolo, Hex(0x7A5CFF), Headphones());
    // The active solo state is shown by another colour, not by the off flag, since that would grey
    // and slash it. The muted speaker above does use the flag.
    RoundButton(reg, kMixBtnSoloOn, Hex(0xFFC83D), Headphones());
    RoundButton(reg, kMixBtnDelete, Hex(0xFF5C8A), Cross());
    Add(reg, kMixBtnRecord, 140, 140, [](cairo_t* cr) {
        BevelCircle(cr, 70, 64, 62, Hex(0xF2F2F2));
        FillOutlined(cr, [](cairo_t* k) { Ellipse(k, 70, 60, 30, 30); }, Hex(0xFF3D5A), kUiLine);
    });
    Add(reg, kMixSpot, 200, 80, [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_radial(100, 40, 0, 100, 40, 100);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.8, 0.75);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 0.85, 0.6, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.5, 0);
        cairo_save(cr);
        // Squashes around y = 40: that line stays in place and the circle of radius 100 becomes an
        // ellipse 40 high on each side, which just fits the 80 high canvas.
        cairo_translate(cr, 0, 40);
        cairo_scale(cr, 1, 0.4);
        cairo_translate(cr, 0, -40);
        cairo_new_path(cr);
        Ellipse(cr, 100, 40, 100, 100);
        // A pattern is tied to the transform in force when it is set, so setting it before the
        // restore squashes the gradient together with the ellipse.
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(g);
        FillOutlined(cr, [](cairo_t* k) { Ellipse(k, 100, 44, 80, 22); }, Mix(kDeep[0], kWheel[7], 0.5), kUiLine);
        cairo_new_path(cr);
        Ellipse(cr, 100, 40, 66, 14);
        SetColor(cr, Lighter(Mix(kDeep[0], kWheel[7], 0.5), 0.25));
        cairo_fill(cr);
    });
    Add(reg, kMixSpotlight, 220, 640, [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 640);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0.04);
        cairo_new_path(cr);
        Polygon(cr, {{90, 0}, {130, 0}, {220, 640}, {0, 640}});
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    Add(reg, kMixSlotEmpty, 150, 220, [](cairo_t* cr) {
        cairo_new_path(cr);
        RoundedRect(cr, 8, 8, 134, 204, 28);
        SetColor(cr, kWhite, 0.08);
        // The same path serves the faint fill and the dashed edge, so it must survive the fill.
        cairo_fill_preserve(cr);
        const double dash[] = {18, 12};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 8);
        SetColor(cr, kWhite, 0.55);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    });
    Add(reg, kMixRingBack, 180, 180, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_arc(cr, 90, 90, 76, 0, 2 * M_PI);
        // The inner circle runs the opposite way, so under the default winding rule the middle
        // cancels out and stays open.
        cairo_arc_negative(cr, 90, 90, 50, 2 * M_PI, 0);
        SetColor(cr, kOutline, 0.85);
        cairo_fill(cr);
    });
    // Radii 56 to 70 sit within the backing's 50 to 76, so a dark rim of 6 units remains on both
    // sides when the two are centred on each other.
    Add(reg, kMixRing, 180, 180, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_arc(cr, 90, 90, 70, 0, 2 * M_PI);
        cairo_arc_negative(cr, 90, 90, 56, 2 * M_PI, 0);
        SetColor(cr, Hex(0x3DDC97));
        cairo_fill(cr);
    });
    Add(reg, kBgMixbeat, 1080, 1920, [](cairo_t* cr) {
        DeepBackground(cr, 1080, 1920, kDeep[0], 0.5, 0.25, 57);
        Rays(cr, 540, 200, 1000, 16, Hex(0x7A5CFF), 0.14);
        // The stage: a wide floor under the slots' arc.
        FillOutlined(cr, [](cairo_t* k) { Ellipse(k, 540, 730, 640, 170); }, Mix(kDeep[0], kWheel[7], 0.3), 10);
        cairo_new_path(cr);
        Ellipse(cr, 540, 716, 590, 140);
        SetColor(cr, Mix(kDeep[0], kWheel[7], 0.42));
        cairo_fill(cr);
        // Floor lights along the edge.
        for (int i = 0; i < 13; ++i) {
            // Thirteen angles from 0.08 to 0.92 of a half turn. Subtracting the cosine runs the
            // lights from left to right, and adding the sine puts them on the near edge: i = 6 is
            // a quarter turn and lands at (540, 866).
            double a = M_PI * (0.08 + 0.84 * i / 12.0);
            cairo_new_path(cr);
            Ellipse(cr, 540 - std::cos(a) * 600, 716 + std::sin(a) * 150, 9, 6);
            SetColor(cr, kWheel[i % 10], 0.9);
            cairo_fill(cr);
        }
    });
}

// The battle: two stage floors facing each other (the rivals' warm one at
// the top, the player's cool one below it, both clear of the bottom ads), the tug-of-war bar, the
// note targets, the banners; the reward track's boxes and milestones.
void RegisterBattle(engine::SpriteRegistry& reg) {
    using namespace ui;
    // Shared by the stage floors and the two bar fills so that each side keeps its colour; the
    // callbacks hold copies.
    const Rgb rival = Hex(0xFF5C8A), mine = Hex(0x4A8CFF);
    Add(reg, kBgBattle, 1080, 1920, [rival, mine](cairo_t* cr) {
        DeepBackground(cr, 1080, 1920, kDeep[0], 0.5, 0.5, 91);
        Rays(cr, 540, 420, 800, 16, rival, 0.12);
        Rays(cr, 540, 1100, 800, 16, mine, 0.12);
        // Side 0 is the rivals' floor at y = 560 and side 1 the player's at y = 1100. Both use the
        // same shapes, so a change to one applies to the other.
        for (int side = 0; side < 2; ++side) {
            const double cy = side == 0 ? 560 : 1100;
            const Rgb c = side == 0 ? rival : mine;
            FillOutlined(cr, [cy](cairo_t* k) { Ellipse(k, 540, cy, 600, 150); }, Mix(kDeep[0], c, 0.28), 10);
            cairo_new_path(cr);
            Ellipse(cr, 540, cy - 12, 550, 122);
            SetColor(cr, Mix(kDeep[0], c, 0.4));
            cairo_fill(cr);
            for (int i = 0; i < 11; ++i) {
                const double a = M_PI * (0.1 + 0.8 * i / 10.0);
                cairo_new_path(cr);
                Ellipse(cr, 540 - std::cos(a) * 560, cy - 12 + std::sin(a) * 130, 9, 6);
                // Shifts the colour sequence by three for the second floor so that the two rows of
                // lights do not match.
                SetColor(cr, kWheel[(i + side * 3) % 10], 0.9);
                cairo_fill(cr);
            }
        }
        // Where the notes meet: a soft band across the middle.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 680, 0, 840);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_rectangle(cr, 0, 680, 1080, 160);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    // The bar: a dark frame and the two sides' fills (horizontal fill amount).
    Add(reg, kBattleBarFrame, 960, 96, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 4, 8, 952, 84, 42); }, Hex(0x15122B), 8);
    });
    // The fills are 40 narrower and 36 lower than the frame's canvas, so a fill centred in it
    // leaves the dark rim visible. They are registered without slices.
    for (int side = 0; side < 2; ++side)
        Add(reg, side == 0 ? kBattleBarRival : kBattleBarMine, 920, 60, [side, rival, mine](cairo_t* cr) {
            const Rgb c = side == 0 ? rival : mine;
            cairo_new_path(cr);
            RoundedRect(cr, 0, 0, 920, 60, 30);
            SetColor(cr, c);
            cairo_fill(cr);
            cairo_new_path(cr);
            RoundedRect(cr, 16, 8, 888, 18, 9);
            SetColor(cr, kWhite, 0.35);
            cairo_fill(cr);
        });
    Add(reg, kBattleTarget, 140, 140, [](cairo_t* cr) {
        PaintGlow(cr, 70, 70, 70, kWhite, 0.5);
        cairo_new_path(cr);
        Ellipse(cr, 70, 70, 44, 44);
        Stroke(cr, kWhite, 6);
        cairo_new_path(cr);
        Ellipse(cr, 70, 70, 44, 44);
        // The thin dark line follows the centre of the 6 unit white ring and leaves 2 units of
        // white on each side.
        Stroke(cr, kOutline, 2);
    });
    for (int win = 0; win < 2; ++win)
        Add(reg, win ? kBattleWin : kBattleLose, 900, 420, [win](cairo_t* cr) {
            const Rgb c = win ? Hex(0xFFC83D) : Hex(0x6B6B80);
            if (win) Rays(cr, 450, 210, 440, 18, Hex(0xFFF1C0), 0.5);
            // Ribbon tails.
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                // The tails start at x = 60 and 840, the ends of the plate drawn after them, and
                // stick out by up to 60 units, so their tips touch the canvas edges at 0 and 900.
                const double x = 450 + s * 390;
                Polygon(cr, {{x, 170}, {x + s * 50, 160}, {x + s * 30, 240}, {x + s * 60, 320}, {x, 310}});
                SetColor(cr, Darker(c, 0.25));
                cairo_fill_preserve(cr);
                Stroke(cr, kOutline, kUiLine);
            }
            BevelRect(cr, 60, 120, 780, 220, 60, c);
            DrawLabel(cr, win ? "WIN!" : "LOSE", 450, 232, 150, kWhite, 10, 700);
            // Six sparkles 144 apart, from x = 90 to 810, alternating between y = 380 and y = 80
            // so that they stay clear of the plate.
            if (win)
                for (int i = 0; i < 6; ++i) Sparkle(cr, 90 + i * 144, i % 2 ? 80 : 380, 22, kWhite);
        });
    // Gift boxes by rarity word (0 common .. 5 hero): lid, ribbon, bow.
    for (int r = 0; r <= 5; ++r)
        Add(reg, RewardBox(r), 300, 300, [r](cairo_t* cr) {
            // Covers the numbers 0 to 5, one more than the rarities used for the card frames, so
            // the list must have an entry for each step of the loop.
            static const unsigned colours[6] = {0xB8B8C8, 0x3DDC97, 0x4A8CFF, 0xC45CFF, 0xFFC83D, 0xFF5C8A};
            const Rgb c = Hex(colours[r]);
            BevelRect(cr, 40, 120, 220, 160, 24, c);
            // The lid is drawn after the box, overlaps its top edge and stands out by 14 units on
            // each side. The ribbon follows and crosses both.
            BevelRect(cr, 26, 86, 248, 60, 20, Lighter(c, 0.15));
            cairo_new_path(cr);
            cairo_rectangle(cr, 134, 86, 32, 194);
            SetColor(cr, kWhite);
            cairo_fill_preserve(cr);
            Stroke(cr, kOutline, 4);
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                // The loops are centred at x = 110 and 190 with radius 40, so they meet at 150,
                // where the knot drawn next covers the join.
                Ellipse(cr, 150 + s * 40, 62, 40, 26);
                SetColor(cr, kWhite);
                cairo_fill_preserve(cr);
                Stroke(cr, kOutline, 5);
            }
            cairo_new_path(cr);
            Ellipse(cr, 150, 74, 18, 18);
            SetColor(cr, Lighter(c, 0.4));
            cairo_fill_preserve(cr);
            Stroke(cr, kOutline, 5);
            if (r >= 3) {
                Sparkle(cr, 44, 50, 20, kWhite);
                Sparkle(cr, 262, 110, 16, kWhite);
            }
        });
    // Milestone frames of the track: gold once reached, silver before.
    for (int gold = 0; gold < 2; ++gold)
        Add(reg, gold ? kRewardFrameGold : kRewardFrameSilver, 140, 140, [gold](cairo_t* cr) {
            BevelCircle(cr, 70, 68, 58, gold ? Hex(0xFFC83D) : Hex(0xB8B8C8));
        });
}

// Big pictures: the logo, the backgrounds and the splash.
void RegisterBigPictures(engine::SpriteRegistry& reg) {
    using namespace ui;
    Add(reg, kLogo, 860, 380, [](cairo_t* cr) { Logo(cr, 430, 196, 240); });
    for (int k = 0; k < 3; ++k)
        Add(reg, Background(k), 1080, 1920, [k](cairo_t* cr) {
            // The seed changes with k so that each background has its own arrangement of dots, not
            // just another colour.
            DeepBackground(cr, 1080, 1920, kDeep[k], 0.5, 0.38, 40 + k);
        });
    Add(reg, kBgHome, 1080, 1920, [](cairo_t* cr) {
        DeepBackground(cr, 1080, 1920, kDeep[2], 0.5, 0.3, 77);
        Rays(cr, 540, 560, 1100, 18, Hex(0xC45CFF), 0.18);
        // Stage floor at the bottom.
        cairo_new_path(cr);
        Ellipse(cr, 540, 1780, 820, 260);
        SetColor(cr, Darker(kDeep[2], 0.4));
        cairo_fill(cr);
        cairo_new_path(cr);
        Ellipse(cr, 540, 1760, 700, 200);
        SetColor(cr, Lighter(kDeep[2], 0.1));
        cairo_fill(cr);
        // A generator separate from the one in DeepBackground, so changes to the dots there do not
        // move these notes.
        engine::Random rng(5);
        for (int i = 0; i < 10; ++i) {
            cairo_save(cr);
            cairo_translate(cr, rng.Range(40, 960), rng.Range(120, 1400));
            cairo_scale(cr, 0.8, 0.8);
            // The note is drawn at full strength into a group and then painted once at 0.25. Drawn
            // directly with a transparent colour, its outline would show through the fill where
            // the layers overlap.
            cairo_push_group(cr);
            NoteGlyph(cr, i, kWheel[i % 10]);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.25);
            cairo_restore(cr);
        }
    });
    Add(reg, kBgBuild, 1080, 1920, [](cairo_t* cr) {
        DeepBackground(cr, 1080, 1920, kDeep[1], 0.5, 0.42, 91);
        // Spotlight cone onto a round pedestal where the monster stands.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1300);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.12);
        cairo_new_path(cr);
        Polygon(cr, {{440, 0}, {640, 0}, {900, 1300}, {180, 1300}});
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        FillOutlined(cr, [](cairo_t* k) { Ellipse(k, 540, 1300, 380, 90); }, Mix(kDeep[1], kWheel[6], 0.35), 10);
        cairo_new_path(cr);
        // A smaller ellipse set 16 units higher leaves the darker one visible as the pedestal's
        // rim.
        Ellipse(cr, 540, 1284, 330, 62);
        SetColor(cr, Mix(kDeep[1], kWheel[5], 0.45));
        cairo_fill(cr);
    });
    Add(reg, kSplash, 1080, 1920, [](cairo_t* cr) {
        DeepBackground(cr, 1080, 1920, kDeep[0], 0.5, 0.42, 13);
        Rays(cr, 540, 800, 1000, 20, Hex(0x7A5CFF), 0.22);
        cairo_save(cr);
        // Chosen so that the point (430, 190) of the logo's own coordinates lands on (540, 800)
        // after scaling by 1.1. The shift is 67 and 591, and it must be set before the scale to
        // stay in canvas units.
        cairo_translate(cr, 540 - 430 * 1.1, 800 - 190 * 1.1);
        cairo_scale(cr, 1.1, 1.1);
        Logo(cr, 430, 196, 240);
        cairo_restore(cr);
        for (int i = 0; i < 6; ++i) {
            cairo_save(cr);
            double a = i * M_PI / 3 + 0.3;
            // Places the six notes 60 degrees apart on an ellipse around the logo, with 0.3
            // radians of turn so that none sits exactly level with it. Subtracting 48 centres the
            // 96 unit glyph box on its point.
            cairo_translate(cr, 540 + std::cos(a) * 430 - 48, 800 + std::sin(a) * 520 - 48);
            NoteGlyph(cr, i, kWheel[(i * 3) % 10]);
            cairo_restore(cr);
        }
    });
}

}  // namespace

// The one entry point for these pictures. The groups share nothing but the registry, and none
// looks up what another has registered; a new group has to be added here for its names to exist.
void RegisterUi(engine::SpriteRegistry& reg) {
    RegisterButtons(reg);
    RegisterIcons(reg);
    RegisterBadges(reg);
    RegisterNativeAd(reg);
    RegisterPanels(reg);
    RegisterFrames(reg);
    RegisterStars(reg);
    RegisterCoins(reg);
    RegisterNotes(reg);
    RegisterProgress(reg);
    RegisterTutorial(reg);
    RegisterEffects(reg);
    RegisterMixStage(reg);
    RegisterBigPictures(reg);
    RegisterBattle(reg);
}

}  // namespace content::art
