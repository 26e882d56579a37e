// Party map pictures, drawn with Cairo.
//
// Sections:
//   names          the numbered sprite names
//   shapes         round button face, coin, balloon, string of lights
//   ground         grass, dance floor, paths and decorations of the nine areas
//   signs          the price signs of the locked areas
//   buttons        the map screen's round buttons, medals, money tag
//   RegisterParty  registers every picture
#include "content/art/PartyArt.h"

#include <cmath>

#include "content/art/ArtNames.h"
#include "content/art/Draw.h"

namespace content::art {

// ---- names ----------------------------------------------------------------
namespace ui {
// RegisterParty adds pictures for places 1 to 3 only, so any other place gives a name that has no
// picture from here.
std::string Medal(int place) { return "party/medal_" + std::to_string(place); }
std::string StoryPanel(int k) { return "story/" + std::to_string(k); }
}  // namespace ui

namespace {

using DrawFn = std::function<void(cairo_t*)>;
// Outline width in pixels for the large shapes. Small details pass a thinner width of their own,
// or they would be mostly outline.
constexpr double kLine = 6;

// Wraps a drawing function in a factory that the registry calls with a name, which the factory
// ignores. The lambda captures by value, so it holds its own copies of fn, the size and the border
// and stays valid after Add returns. Each call draws on a new surface of w by h pixels, so a
// drawing must not count on anything left by an earlier one.
void Add(engine::SpriteRegistry& reg, const std::string& name, int w, int h, DrawFn fn,
         engine::SliceBorder border = {}) {
    reg.Register(name, [=](std::string_view) -> std::optional<engine::Sprite> {
        Surface s(w, h);
        fn(s.cr());
        return engine::Sprite::FromBitmap("", s.Finish(), {0.5f, 0.5f}, border);
    });
}

// ---- shapes ---------------------------------------------------------------

// A round candy button: dark lip, face, light band, outline.
void RoundFace(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    // The lip goes first, a tenth of the radius lower, so the face drawn over it leaves only a
    // dark crescent at the bottom. With r = 62 and cy = 64 the lip is centred at 70.2 and reaches
    // down to 132.2, inside the 140 pixel buttons.
    FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, cx, cy + r * 0.1, r, r); }, Darker(c, 0.3), kLine);
    // Clears leftover points, since Cairo would otherwise add the next shape to the old path and
    // fill both.
    cairo_new_path(cr);
    // The face stops half an outline short of r. The final stroke is centred on r and covers that
    // band, so no lip colour shows between face and outline.
    Ellipse(cr, cx, cy, r - kLine / 2, r - kLine / 2);
    SetColor(cr, c);
    cairo_fill(cr);
    cairo_new_path(cr);
    Ellipse(cr, cx, cy - r * 0.4, r * 0.62, r * 0.3);
    SetColor(cr, kWhite, 0.3);
    cairo_fill(cr);
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, r, r);
    Stroke(cr, kOutline, kLine);
}

void Coin(cairo_t* cr, double cx, double cy, double r) {
    // Every measure scales with r, the outline too, so the coin keeps its look at any size. The
    // face is flatter than the rim and the rim sits lower: for r = 34 about 8 pixels of rim show
    // below the face and about 1 above, which gives the coin its thickness.
    FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, cx, cy + r * 0.1, r, r); }, Hex(0xE09A1E), r * 0.12);
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, r * 0.92, r * 0.86);
    SetColor(cr, Hex(0xFFC83D));
    cairo_fill(cr);
    cairo_new_path(cr);
    Star(cr, cx, cy, r * 0.45, r * 0.2, 5);
    SetColor(cr, Hex(0xFFF1A8));
    cairo_fill(cr);
}

// (cx, cy) is the centre of the body, not of the whole picture: the string hangs to 2.4 r below it
// while the body rises only 1.1 r above.
void Balloon(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + r * 1.15);
    cairo_curve_to(cr, cx - r * 0.3, cy + r * 1.6, cx + r * 0.3, cy + r * 1.9, cx, cy + r * 2.4);
    Stroke(cr, kOutline, 2);
    FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, cx, cy, r * 0.85, r * 1.1); }, c, 3);
    cairo_new_path(cr);
    Ellipse(cr, cx - r * 0.3, cy - r * 0.4, r * 0.18, r * 0.3);
    SetColor(cr, kWhite, 0.6);
    cairo_fill(cr);
}

// A sagging string of coloured bulbs from (x0, y) to (x1, y).
void Lights(cairo_t* cr, double x0, double x1, double y, double sag, int bulbs) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y);
    // With the control points at the thirds, x moves evenly along the curve and the drop at t is 3
    // * t * (1 - t) * sag. The lowest point is therefore three quarters of sag: 25.5 pixels for a
    // sag of 34.
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag, x0 + 2 * (x1 - x0) / 3, y + sag, x1, y);
    Stroke(cr, kOutline, 2.5);
    // Starts at 1 and stops before bulbs, so both ends stay bare: 14 gives 13 bulbs. A count of 0
    // or 1 draws just the wire and never reaches the division.
    for (int i = 1; i < bulbs; ++i) {
        const double t = double(i) / bulbs;
        const double x = x0 + (x1 - x0) * t;
        // The same drop as the wire's curve, as 4 * 0.75 is 3, so the bulbs follow the wire
        // exactly. Change this together with the control points above.
        const double yy = y + sag * 4 * t * (1 - t) * 0.75;
        cairo_new_path(cr);
        Ellipse(cr, x, yy + 4, 6, 6);
        // A step of 5 shares no factor with 12, so twelve bulbs in a row get twelve different
        // wheel entries before one repeats.
        SetColor(cr, kWheel[(i * 5) % 12], 0.35);
        cairo_fill(cr);
        FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, x, yy + 4, 3.2, 4); }, Lighter(kWheel[(i * 5) % 12], 0.2), 1.5);
    }
}

// ---- ground -----------------------------------------------------------------
// Ground pixels: x from -15 to 15 world units, y from 15 (top) down to -12.8.
constexpr double kPpu = ui::kPartyPixelsPerUnit;
constexpr double kLeft = -15, kTop = 15;
double Px(double x) { return (x - kLeft) * kPpu; }
// World y grows upward and pixel y downward, so the top edge, 15, maps to 0. A larger world y
// gives a smaller pixel y, which matters when comparing ranges.
double Py(double y) { return (kTop - y) * kPpu; }

// Paints from back to front: grass, plants, paths, floor, lights, balloons, tables. Later layers
// hide what lies beneath, so plants may land where a path will go.
void DrawGround(cairo_t* cr) {
    // Must match the size RegisterParty gives for this picture. It covers the 30 by 27.8 units of
    // the ground at 30 pixels per unit.
    const int w = 900, h = 834;
    // Grass with soft mowing stripes.
    SetColor(cr, Hex(0x6FCF6A));
    cairo_paint(cr);
    for (int i = 0; i < 30; i += 2) {
        cairo_rectangle(cr, i * kPpu, 0, kPpu, h);
        SetColor(cr, Hex(0x7BD976), 0.7);
        cairo_fill(cr);
    }
    // The fixed seed gives the same meadow on every draw. Adding, removing or reordering calls to
    // rng moves all the plants after that point.
    engine::Random rng(0x9a47);
    // Tufts and flowers.
    for (int i = 0; i < 160; ++i) {
        const double x = rng.Range(0, w), y = rng.Range(0, h);
        // Keeps plants off the dance floor with a margin of 0.4 units around it. The test comes
        // after both coordinates are drawn, so a skipped plant still uses up its numbers and its
        // turn, and fewer than 160 may appear.
        if (x > Px(-3.6) && x < Px(3.6) && y > Py(3.6) && y < Py(-2.6)) continue;
        if (i % 3 == 0) {
            const Rgb petal = kWheel[rng.Index(12)];
            for (int p = 0; p < 5; ++p) {
                // Five petals, 72 degrees apart. Their centres lie about 4.7 pixels from each
                // other, less than the 6.4 pixel petal width, so they overlap into one flower, and
                // the yellow dot covers the middle.
                const double a = p * 2 * M_PI / 5;
                cairo_new_path(cr);
                Ellipse(cr, x + std::cos(a) * 4, y + std::sin(a) * 4, 3.2, 3.2);
                SetColor(cr, petal);
                cairo_fill(cr);
            }
            cairo_new_path(cr);
            Ellipse(cr, x, y, 2.4, 2.4);
            SetColor(cr, Hex(0xFFE66D));
            cairo_fill(cr);
        } else {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 4, y + 3);
            cairo_line_to(cr, x - 1, y - 5);
            cairo_line_to(cr, x + 1, y + 2);
            cairo_line_to(cr, x + 4, y - 4);
            Stroke(cr, Hex(0x4FAF4D), 2);
        }
    }
    // Paths from the dance floor out to the four edges.
    auto path = [&](double x, double y, double pw, double ph) {
        cairo_new_path(cr);
        RoundedRect(cr, x, y, pw, ph, 14);
        SetColor(cr, Hex(0xF2D49B));
        // Keeps the path alive so the same rounded rectangle can be stroked next; a plain fill
        // would clear it.
        cairo_fill_preserve(cr);
        Stroke(cr, Hex(0xD9B676), 3);
    };
    // Floor rectangle in pixels. The height is bottom minus top because Py flips the axis. At 30
    // pixels per unit it starts at (354, 354) and measures 192 by 162.
    const double fx = Px(-3.2), fy = Py(3.2), fw = Px(3.2) - fx, fh = Py(-2.2) - fy;
    // Each path runs from 10 pixels inside the picture edge to the floor's edge. The floor frame,
    // drawn later and 6 pixels wider on each side, covers the joint.
    path(Px(-1.2), 10, Px(1.2) - Px(-1.2), fy - 10);
    path(Px(-1.2), fy + fh, Px(1.2) - Px(-1.2), h - 10 - fy - fh);
    path(10, Py(1.7), fx - 10, Py(-0.7) - Py(1.7));
    path(fx + fw, Py(1.7), w - 10 - fx - fw, Py(-0.7) - Py(1.7));
    // The dance floor: bright tiles with a dark grout, framed.
    cairo_new_path(cr);
    RoundedRect(cr, fx - 6, fy - 6, fw + 12, fh + 12, 18);
    SetColor(cr, kOutline);
    cairo_fill(cr);
    const int cols = 10, rows = 9;
    // Tiles are 19.2 by 18 pixels at that floor size. Each is drawn 1.5 pixels in from its cell on
    // all sides, so 3 pixels of the dark frame show between neighbours as grout.
    const double tw = fw / cols, th = fh / rows;
    const Rgb tiles[] = {Hex(0xFF5C8A), Hex(0x7A5CFF), Hex(0x2EC4D6), Hex(0xFFC83D), Hex(0x3DDC97)};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            cairo_new_path(cr);
            RoundedRect(cr, fx + c * tw + 1.5, fy + r * th + 1.5, tw - 3, th - 3, 3);
            // One step right adds 2 and one step down adds 3, neither a multiple of 5, so tiles
            // that share a side never share a colour. A step down and right adds 5 and repeats the
            // colour, which makes diagonal stripes.
            SetColor(cr, Mix(tiles[(r * 3 + c * 2) % 5], kWhite, 0.15));
            cairo_fill(cr);
            cairo_new_path(cr);
            RoundedRect(cr, fx + c * tw + 3, fy + r * th + 3, tw * 0.45, th * 0.25, 2);
            SetColor(cr, kWhite, 0.28);
            cairo_fill(cr);
        }
    // Strings of lights over the floor.
    Lights(cr, fx - 10, fx + fw + 10, fy - 16, 34, 14);
    Lights(cr, fx - 10, fx + fw + 10, fy + fh + 8, 26, 14);
    // Balloons at the corners of every area.
    const double xs[] = {-14, -5.6, 5.6, 14}, ys[] = {14, 5.8, -3.2, -12};
    // Runs on across both loops, so the colours keep changing from row to row instead of starting
    // over.
    int k = 0;
    for (double y : ys)
        for (double x : xs) {
            Balloon(cr, Px(x) - 8, Py(y) - 4, 11, kWheel[(k * 7) % 12]);
            // The offset of 3 gives the two balloons of a pair different wheel entries: for k = 1
            // they are 7 and 10. This one is drawn second and overlaps its partner slightly.
            Balloon(cr, Px(x) + 8, Py(y) + 2, 10, kWheel[(k * 7 + 3) % 12]);
            ++k;
        }
    // A few tables of snacks and gift boxes in the outer areas.
    const double spots[][2] = {{-10, 11}, {10, 11}, {-10, -9}, {10, -9}, {-11, 3}, {11, -2}, {-3, 11}, {3, -10}};
    for (const auto& s : spots) {
        // Spots are world units, but the table and boxes around them are in pixels. (-10, 11)
        // lands on (150, 120) at 30 pixels per unit.
        const double x = Px(s[0]), y = Py(s[1]);
        FillOutlined(cr, [&](cairo_t* c) { Ellipse(c, x, y, 26, 16); }, Hex(0xFFF6E8), 3);
        FillOutlined(cr, [&](cairo_t* c) { RoundedRect(c, x - 12, y - 16, 16, 14, 3); }, Hex(0xFF5C8A), 2.5);
        FillOutlined(cr, [&](cairo_t* c) { RoundedRect(c, x + 2, y - 12, 12, 11, 3); }, Hex(0x2EC4D6), 2.5);
    }
}

// ---- signs --------------------------------------------------------------------

void DrawSign(cairo_t* cr, bool open) {
    // Both states share posts, board and coin at the same places, so they can be swapped without a
    // shift. Open adds a glow and warm wood, locked a duller wood and a padlock.
    const Rgb wood = open ? Hex(0xE8A15A) : Hex(0xA98F7A);
    // Posts.
    FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 60, 140, 22, 86, 6); }, Darker(wood, 0.2), kLine);
    // Mirrors the first post, 60 pixels from the right edge. The posts start at 140 and the board
    // ends at 154, so the board, drawn later, hides their tops.
    FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 218, 140, 22, 86, 6); }, Darker(wood, 0.2), kLine);
    if (open) {
        // The glow fades from the centre to nothing at radius 150. It must come before the board,
        // which covers its middle and leaves only a bright rim around the edges.
        cairo_pattern_t* g = cairo_pattern_create_radial(150, 80, 10, 150, 80, 150);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.4, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
        cairo_new_path(cr);
        Ellipse(cr, 150, 80, 150, 80);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context keeps its own reference to the pattern, so this releases only the local one.
        // Without it each drawing of the open sign would leak a pattern.
        cairo_pattern_destroy(g);
    }
    // Board.
    FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 12, 14, 276, 140, 26); }, wood, kLine);
    cairo_new_path(cr);
    RoundedRect(cr, 26, 24, 248, 40, 16);
    SetColor(cr, kWhite, 0.22);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 70 + i * 28);
        cairo_line_to(cr, 270, 70 + i * 28);
        Stroke(cr, Darker(wood, 0.12), 2);
    }
    Coin(cr, 62, 84, 34);
    if (!open) {
        // Padlock hanging from the board's corner.
        cairo_new_path(cr);
        // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle. It
        // is stroked twice, 12 wide in dark and then 6 wide in grey, which leaves a 3 pixel
        // outline on both sides. The lock body follows and hides the open ends.
        cairo_arc(cr, 268, 150, 16, M_PI, 2 * M_PI);
        Stroke(cr, kOutline, 12);
        cairo_new_path(cr);
        cairo_arc(cr, 268, 150, 16, M_PI, 2 * M_PI);
        Stroke(cr, Hex(0xC9C6D8), 6);
        FillOutlined(cr, [](cairo_t* k) { RoundedRect(k, 246, 148, 44, 38, 9); }, Hex(0xFFC83D), kLine);
        cairo_new_path(cr);
        Ellipse(cr, 268, 164, 5, 6);
        SetColor(cr, kOutline);
        cairo_fill(cr);
    }
}

// ---- buttons --------------------------------------------------------------------

void Eye(cairo_t* cr, double cx, double cy, bool off) {
    FillOutlined(cr, [&](cairo_t* k) {
        cairo_move_to(k, cx - 40, cy);
        // A cubic with both control points 30 away bulges three quarters of that, so the lids
        // reach 22.5 pixels from the centre and leave room for the iris of radius 15.
        cairo_curve_to(k, cx - 20, cy - 30, cx + 20, cy - 30, cx + 40, cy);
        cairo_curve_to(k, cx + 20, cy + 30, cx - 20, cy + 30, cx - 40, cy);
        cairo_close_path(k);
    }, kWhite, kLine);
    FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, cx, cy, 15, 15); }, Hex(0x2EC4D6), 4);
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, 7, 7);
    SetColor(cr, kOutline);
    cairo_fill(cr);
    if (off) {
        cairo_new_path(cr);
        // Stroking clears the path, so the slash is built twice: the dark one is 18 wide and the
        // red one 8, leaving 5 pixels of outline on each side.
        cairo_move_to(cr, cx - 38, cy + 32);
        cairo_line_to(cr, cx + 38, cy - 32);
        Stroke(cr, kOutline, 18);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 38, cy + 32);
        cairo_line_to(cr, cx + 38, cy - 32);
        Stroke(cr, Hex(0xFF3D5A), 8);
    }
}

void Tag(cairo_t* cr, double cx, double cy) {
    FillOutlined(cr, [&](cairo_t* k) {
        Polygon(k, {{cx - 38, cy - 22}, {cx + 18, cy - 22}, {cx + 40, cy}, {cx + 18, cy + 22}, {cx - 38, cy + 22}});
    }, Hex(0xFFC83D), kLine);
    cairo_new_path(cr);
    Ellipse(cr, cx + 18, cy, 5, 5);
    SetColor(cr, kOutline);
    cairo_fill(cr);
    // Set left of the centre to keep clear of the hole near the pointed end.
    DrawLabel(cr, "$", cx - 12, cy + 1, 36, kWhite, 5);
}

void Trophy(cairo_t* cr, double cx, double cy) {
    cairo_new_path(cr);
    cairo_arc(cr, cx - 26, cy - 14, 14, M_PI / 2, 3 * M_PI / 2);
    // Starts a separate piece; otherwise Cairo would draw a straight line from the left handle to
    // the right one.
    cairo_new_sub_path(cr);
    // Runs the angles backwards from pi / 2 through 0, so it bulges to the right. A plain
    // cairo_arc with these angles would go round the left side instead. The cup is drawn
    // afterwards and hides the inner ends of both handles.
    cairo_arc_negative(cr, cx + 26, cy - 14, 14, M_PI / 2, -M_PI / 2);
    Stroke(cr, kOutline, 14);
    cairo_new_path(cr);
    cairo_arc(cr, cx - 26, cy - 14, 14, M_PI / 2, 3 * M_PI / 2);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx + 26, cy - 14, 14, M_PI / 2, -M_PI / 2);
    Stroke(cr, Hex(0xFFC83D), 6);
    FillOutlined(cr, [&](cairo_t* k) {
        cairo_move_to(k, cx - 28, cy - 32);
        cairo_line_to(k, cx + 28, cy - 32);
        cairo_curve_to(k, cx + 28, cy, cx + 12, cy + 12, cx, cy + 12);
        cairo_curve_to(k, cx - 12, cy + 12, cx - 28, cy, cx - 28, cy - 32);
        cairo_close_path(k);
    }, Hex(0xFFC83D), kLine);
    // Starts 2 pixels above the bottom of the cup, and the base starts 2 pixels above the end of
    // this stem, so no gaps open between the pieces.
    FillOutlined(cr, [&](cairo_t* k) { RoundedRect(k, cx - 7, cy + 10, 14, 14, 2); }, Hex(0xE09A1E), 4);
    FillOutlined(cr, [&](cairo_t* k) { RoundedRect(k, cx - 22, cy + 22, 44, 12, 4); }, Hex(0xE09A1E), 4);
    cairo_new_path(cr);
    Star(cr, cx, cy - 12, 12, 5, 5);
    SetColor(cr, Hex(0xFFF1A8));
    cairo_fill(cr);
}

void Cards(cairo_t* cr, double cx, double cy) {
    FillOutlined(cr, [&](cairo_t* k) { RoundedRect(k, cx - 34, cy - 30, 40, 54, 8); }, Hex(0xFF5C8A), 5);
    // The front card lies 20 pixels right of and 8 below the pink one, and has to come second to
    // overlap it.
    FillOutlined(cr, [&](cairo_t* k) { RoundedRect(k, cx - 14, cy - 22, 40, 54, 8); }, kWhite, 5);
    FillOutlined(cr, [&](cairo_t* k) { Ellipse(k, cx + 6, cy + 2, 12, 12); }, Hex(0x3DDC97), 4);
    cairo_new_path(cr);
    Ellipse(cr, cx + 2, cy, 2.5, 3);
    Ellipse(cr, cx + 10, cy, 2.5, 3);
    SetColor(cr, kOutline);
    cairo_fill(cr);
}

// s is half the width. The middle point rises to 0.7 s and the outer ones to 0.5 s, so s = 40
// gives a crown 80 wide and 48 tall before its outline. The outline width does not scale with s.
void Crown(cairo_t* cr, double cx, double cy, double s) {
    FillOutlined(cr, [&](cairo_t* k) {
        Polygon(k, {{cx - s, cy + s * 0.5}, {cx - s, cy - s * 0.5}, {cx - s * 0.5, cy}, {cx, cy - s * 0.7},
                    {cx + s * 0.5, cy}, {cx + s, cy - s * 0.5}, {cx + s, cy + s * 0.5}});
    }, Hex(0xFFC83D), kLine);
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        Ellipse(cr, cx + i * s * 0.5, cy + s * 0.22, s * 0.1, s * 0.1);
        SetColor(cr, i == 0 ? Hex(0xFF3D5A) : Hex(0x2EC4D6));
        cairo_fill(cr);
    }
}

void MedalDisc(cairo_t* cr, int place) {
    // Any place other than 2 gets the copper tone, while the number printed is always place
    // itself.
    const Rgb metal = place == 2 ? Hex(0xD8DCE8) : Hex(0xE0A070);
    // Ribbon tails.
    FillOutlined(cr, [](cairo_t* k) {
        Polygon(k, {{36, 10}, {52, 10}, {46, 56}, {30, 50}});
    }, Hex(0x7A5CFF), 4);
    FillOutlined(cr, [](cairo_t* k) {
        Polygon(k, {{58, 10}, {74, 10}, {80, 50}, {64, 56}});
    }, Hex(0xFF5C8A), 4);
    // Drawn after the ribbons so that it covers their lower ends: the disc starts at y = 32 and
    // the tails reach 56.
    FillOutlined(cr, [](cairo_t* k) { Ellipse(k, 55, 66, 34, 34); }, metal, kLine);
    cairo_new_path(cr);
    Ellipse(cr, 55, 66, 24, 24);
    Stroke(cr, Darker(metal, 0.2), 3);
    DrawLabel(cr, std::to_string(place), 55, 68, 36, kWhite, 5);
}

}  // namespace

// Ties each name to a size and a drawing. The drawings use fixed pixel positions, so changing a
// size here means adjusting the matching drawing as well.
void RegisterParty(engine::SpriteRegistry& reg) {
    using namespace ui;
    Add(reg, kPartyGround, 900, 834, DrawGround);
    // Every pixel has the same translucent colour, so the small picture can be stretched over any
    // area without visible distortion.
    Add(reg, kPartyVeil, 64, 64, [](cairo_t* cr) {
        SetColor(cr, Hex(0x2B2140), 0.7);
        cairo_paint(cr);
    });
    Add(reg, kPartySignOpen, 300, 230, [](cairo_t* cr) { DrawSign(cr, true); });
    Add(reg, kPartySignLocked, 300, 230, [](cairo_t* cr) { DrawSign(cr, false); });
    Add(reg, kPartyBtnEye, 140, 140, [](cairo_t* cr) {
        // The face sits above the middle of the 140 pixel square to leave room for the lip below.
        // The other round buttons use the same centre and radius, so they line up.
        RoundFace(cr, 70, 64, 62, Hex(0x2EC4D6));
        Eye(cr, 70, 60, false);
    });
    Add(reg, kPartyBtnEyeOff, 140, 140, [](cairo_t* cr) {
        RoundFace(cr, 70, 64, 62, Hex(0x9A98AE));
        Eye(cr, 70, 60, true);
    });
    Add(reg, kPartyBtnTag, 140, 140, [](cairo_t* cr) {
        RoundFace(cr, 70, 64, 62, Hex(0x3DDC97));
        Tag(cr, 70, 60);
    });
    Add(reg, kPartyTagOff, 60, 60, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) { Ellipse(k, 30, 30, 24, 24); }, Hex(0xFF3D5A), 5);
        cairo_new_path(cr);
        cairo_move_to(cr, 18, 42);
        cairo_line_to(cr, 42, 18);
        Stroke(cr, kWhite, 7);
    });
    Add(reg, kPartyBtnTrophy, 140, 140, [](cairo_t* cr) {
        RoundFace(cr, 70, 64, 62, Hex(0x7A5CFF));
        Trophy(cr, 70, 58);
    });
    Add(reg, kPartyBtnCards, 140, 140, [](cairo_t* cr) {
        RoundFace(cr, 70, 64, 62, Hex(0xFF8A3D));
        Cards(cr, 70, 60);
    });
    Add(reg, kIconMap, 96, 96, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) {
            Polygon(k, {{8, 22}, {34, 12}, {62, 22}, {88, 12}, {88, 76}, {62, 86}, {34, 76}, {8, 86}});
        }, Hex(0xFFF6E8), kLine);
        cairo_new_path(cr);
        // The fold lines run at x = 34 and 62, where the outline has its corners, so the zigzag
        // edge reads as folded paper.
        cairo_move_to(cr, 34, 14);
        cairo_line_to(cr, 34, 76);
        cairo_move_to(cr, 62, 22);
        cairo_line_to(cr, 62, 84);
        Stroke(cr, Hex(0xC9B48F), 3);
        FillOutlined(cr, [](cairo_t* k) {
            // The half circle ends on the right at (70, 40); the line to (56, 68) and the closing
            // edge then form the point of the pin.
            cairo_arc(k, 56, 40, 14, M_PI, 2 * M_PI);
            cairo_line_to(k, 56, 68);
            cairo_close_path(k);
        }, Hex(0xFF3D5A), 5);
        cairo_new_path(cr);
        Ellipse(cr, 56, 40, 5, 5);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    });
    Add(reg, kIconTrend, 96, 96, [](cairo_t* cr) {
        FillOutlined(cr, [](cairo_t* k) {
            RoundedRect(k, 8, 10, 80, 58, 20);
            // The tail starts and ends inside the bubble, whose bottom is at 68. It is left open:
            // a fill closes it by itself, while a stroke draws no edge across its top.
            cairo_move_to(k, 28, 64);
            cairo_line_to(k, 20, 88);
            cairo_line_to(k, 46, 66);
        }, kWhite, kLine);
        FillOutlined(cr, [](cairo_t* k) {
            cairo_move_to(k, 48, 60);
            cairo_curve_to(k, 30, 58, 30, 40, 40, 30);
            cairo_curve_to(k, 42, 38, 46, 40, 48, 40);
            cairo_curve_to(k, 46, 30, 52, 22, 58, 18);
            cairo_curve_to(k, 58, 30, 68, 36, 66, 48);
            cairo_curve_to(k, 64, 56, 58, 60, 48, 60);
            cairo_close_path(k);
        }, Hex(0xFF8A3D), 4);
    });
    // First place gets a crown instead of a numbered disc. All three pictures are 110 by 110, so
    // they fit the same slot.
    Add(reg, Medal(1), 110, 110, [](cairo_t* cr) { Crown(cr, 55, 58, 40); });
    Add(reg, Medal(2), 110, 110, [](cairo_t* cr) { MedalDisc(cr, 2); });
    Add(reg, Medal(3), 110, 110, [](cairo_t* cr) { MedalDisc(cr, 3); });
}

}  // namespace content::art
