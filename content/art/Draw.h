// Cairo drawing helpers shared by the art generators: the palette, the
// shape-with-outline style (base fill, one soft shadow, one highlight, dark
// outline), a seeded generator, and surface -> Bitmap conversion.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Random.h"
#include "engine/gfx/Bitmap.h"

namespace content::art {

struct Rgb {
    double r, g, b;
};
Rgb Hex(unsigned v);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t = 0.35);
Rgb Darker(Rgb c, double t = 0.25);

extern const Rgb kWheel[12];
extern const Rgb kDeep[3];
extern const Rgb kRarity[6];  // index 1..5
const Rgb kOutline = {0x2B / 255.0, 0x21 / 255.0, 0x40 / 255.0};
const Rgb kWhite = {1, 1, 1};
const Rgb kCream = {0xFF / 255.0, 0xF6 / 255.0, 0xE8 / 255.0};


// A Cairo image surface of the given size; Finish() hands over the pixels.
class Surface {
public:
    Surface(int w, int h);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    cairo_t* cr() { return cr_; }
    int w() const { return w_; }
    int h() const { return h_; }
    engine::Bitmap Finish();

private:
    int w_, h_;
    cairo_surface_t* s_;
    cairo_t* cr_;
};

using PathFn = std::function<void(cairo_t*)>;

void SetColor(cairo_t* cr, Rgb c, double a = 1);
// The house style: fill, a shadow crescent (bottom right), a soft highlight
// (top left), then the outline. bx/by/bw/bh: the shape's bounding box.
// decor, when given, draws markings (spots, stripes) clipped to the shape,
// under the shading.
void StyledShape(cairo_t* cr, const PathFn& path, Rgb fill, double lineWidth, double bx, double by, double bw,
                 double bh, bool shading = true, const PathFn& decor = nullptr);
void FillOutlined(cairo_t* cr, const PathFn& path, Rgb fill, double lineWidth);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A closed path through the points, in order.
struct Point {
    double x, y;
};
void Polygon(cairo_t* cr, std::initializer_list<Point> points);
// Paints a round glow over the whole clip: `c` at `alpha` in the centre,
// fading out to nothing at radius r.
void PaintGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// Closed smooth blob through n points around (cx, cy) with radii jittered by rng.
void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, int n, double jitter, engine::Random& rng);
void Star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotDeg = -90);
// Four-point twinkle.
void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c);
// Extra flourish for rare parts: sparkles (rarity 4) or gold sparkles and a
// glint (rarity 5) around the box.
void RarityFlourish(cairo_t* cr, double w, double h, int rarity);
void Stroke(cairo_t* cr, Rgb c, double width);

// Text drawn with the game's fonts (bold, outlined), centred on (cx, cy),
// shrunk to fit maxWidth when given.
void DrawLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
               double outline, double maxWidth = 0, Rgb outlineColor = kOutline);

}  // namespace content::art
