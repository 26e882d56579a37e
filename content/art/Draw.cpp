/*
 * Holds the drawing kit for pictures made with Cairo: colour mixing and palettes, a surface that
 * ends as a Bitmap, functions that add shapes to the current path, and painters that fill, shade
 * and outline them. A picture is drawn on the context of a Surface and copied out by Finish.
 * RoundedRect, Polygon, Ellipse, Blob and Star only build a path, so they paint nothing until a
 * fill or stroke follows, or until they are handed to StyledShape or FillOutlined as the path.
 */
#include "content/art/Draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/CairoText.h"

namespace content::art {

// Takes 0xRRGGBB and ignores higher bits: 0xFF5C8A becomes about (1.0, 0.36, 0.54).
Rgb Hex(unsigned v) { return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0}; }
// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past them.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
// Moves towards a dark violet instead of black, so shadows keep some colour.
Rgb Darker(Rgb c, double t) { return Mix(c, Hex(0x2B2140), t); }

// Ten hues going round from pink to pink, then a near-white and a grey.
const Rgb kWheel[12] = {Hex(0xFF5C8A), Hex(0xFF8A3D), Hex(0xFFC83D), Hex(0xB8E04A), Hex(0x3DDC97), Hex(0x2EC4D6),
                        Hex(0x4A8CFF), Hex(0x7A5CFF), Hex(0xC45CFF), Hex(0xFF6FD8), Hex(0xF2F2F2), Hex(0x6B6B80)};
const Rgb kDeep[3] = {Hex(0x1E1B3A), Hex(0x24304F), Hex(0x3A1E4A)};
// Indexed by rarity directly; 0 and 1 share the same grey.
const Rgb kRarity[6] = {Hex(0xB8B8C8), Hex(0xB8B8C8), Hex(0x3DDC97), Hex(0x4A8CFF), Hex(0xC45CFF), Hex(0xFFC83D)};

Surface::Surface(int w, int h) : w_(w), h_(h) {
    s_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(s_);
    // Round joins and caps are the default for everything drawn here, Stroke included, until a
    // caller changes them.
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Surface::~Surface() {
    cairo_destroy(cr_);
    cairo_surface_destroy(s_);
}

// Returns a copy of the pixels, so the bitmap outlives the surface. The flush makes sure pending
// drawing has reached memory before it is read.
engine::Bitmap Surface::Finish() {
    cairo_surface_flush(s_);
    engine::Bitmap bmp(w_, h_);
    const unsigned char* data = cairo_image_surface_get_data(s_);
    int stride = cairo_image_surface_get_stride(s_);
    for (int y = 0; y < h_; ++y) {
        // Rows are stepped by stride in bytes, since Cairo may pad them beyond four bytes a pixel.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        engine::Pixel* out = bmp.Row(y);
        for (int x = 0; x < w_; ++x) {
            uint32_t p = row[x];  // premultiplied 0xAARRGGBB
            // Only the channel order changes and the colour stays premultiplied: 0x80402010 is
            // passed on as r 0x40, g 0x20, b 0x10, a 0x80.
            out[x] = engine::PackPixel(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24));
        }
    }
    return bmp;
}

void SetColor(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Uses up the current path, so a second stroke needs the path built again.
void Stroke(cairo_t* cr, Rgb c, double width) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Paints from the bottom up: fill, decor, shadow and highlight, outline. path runs up to five
// times and must add the same shape each time; one that draws new random numbers on every call, as
// Blob does, would not line up with itself. The box bx, by, bw, bh only places the shading.
void StyledShape(cairo_t* cr, const PathFn& path, Rgb fill, double lw, double bx, double by, double bw, double bh,
                 bool shading, const PathFn& decor) {
    cairo_new_path(cr);
    path(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
    if (decor) {
        cairo_save(cr);
        cairo_new_path(cr);
        path(cr);
        // Keeps decor inside the shape. The restore afterwards lifts the clip and undoes any state
        // decor has changed.
        cairo_clip(cr);
        cairo_new_path(cr);
        decor(cr);
        cairo_restore(cr);
    }
    if (shading) {
        cairo_save(cr);
        cairo_new_path(cr);
        path(cr);
        cairo_clip(cr);
        // Shadow: the darker colour everywhere except the shape nudged up-left.
        cairo_push_group(cr);
        SetColor(cr, Darker(fill, 0.28));
        cairo_paint(cr);
        // Clearing happens inside the group, so it removes only the shade and leaves the fill
        // underneath alone. In a 100 by 100 box the cut-out moves 5 left and 7 up, which leaves a
        // dark rim at the lower right.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_translate(cr, -bw * 0.05, -bh * 0.07);
        cairo_new_path(cr);
        path(cr);
        cairo_fill(cr);
        // Ending the group also undoes the operator and the shift, so the shade is painted back in
        // place.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.55);
        // Highlight: one soft light spot, upper left.
        double hx = bx + bw * 0.32, hy = by + bh * 0.26, hr = std::min(bw, bh) * 0.34;
        // For a 100 by 100 box at the origin the spot is centred on (32, 26) with radius 34, still
        // inside the clip.
        PaintGlow(cr, hx, hy, hr, kWhite, 0.55);
        cairo_restore(cr);
    }
    // Last and unclipped, so the line keeps its full width and covers the edges of the layers
    // below.
    cairo_new_path(cr);
    path(cr);
    Stroke(cr, kOutline, lw);
}

void FillOutlined(cairo_t* cr, const PathFn& path, Rgb fill, double lw) {
    cairo_new_path(cr);
    path(cr);
    SetColor(cr, fill);
    // Keeps the path for the stroke, so path runs only once here and may be random.
    cairo_fill_preserve(cr);
    Stroke(cr, kOutline, lw);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Stops the corners from overlapping: 100 by 20 with r = 15 is cut to 10, which gives
    // half-round ends. The straight sides come from Cairo joining one arc to the next.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, std::initializer_list<Point> points) {
    bool first = true;
    for (const Point& p : points) {
        if (first) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

// Paints the whole clip area, but beyond r the gradient holds its last stop, which is fully
// transparent. Both stops share one colour, so only the alpha fades.
void PaintGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// The scale is undone before anyone strokes, so the line has an even width all round. rx and ry
// must not be zero, as Cairo rejects a scale that cannot be inverted.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Spreads n points evenly from the top and moves each in or out by up to jitter of its radius. It
// draws one random number per point, so the same generator state gives the same blob. n must be at
// least 1.
void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, int n, double jitter, engine::Random& rng) {
    std::vector<std::pair<double, double>> p(n);
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n - M_PI / 2, k = 1 + rng.Range(-jitter, jitter);
        p[i] = {cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k};
    }
    // Catmull-Rom through the points as cubic Béziers.
    auto P = [&](int i) { return p[((i % n) + n) % n]; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, P(0).first, P(0).second);
    for (int i = 0; i < n; ++i) {
        auto p0 = P(i - 1), p1 = P(i), p2 = P(i + 1), p3 = P(i + 2);
        // Each control point lies a sixth of the distance between the neighbouring points away,
        // which makes the slopes agree where two pieces meet.
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6, p2.first,
                       p2.second);
    }
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rotDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Even steps use the outer radius and odd ones the inner. Five points make ten corners 36
        // degrees apart, and a rotDeg of -90 puts the first tip at the top.
        double a = (rotDeg + 180.0 * i / points) * M_PI / 180, r = (i % 2) ? ri : ro;
        if (i == 0) cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        else cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    auto path = [&](cairo_t* c2) {
        cairo_move_to(c2, cx, cy - r);
        // Both control points sit at the same spot near the centre, 6 away on each axis for r =
        // 50, which pulls the sides inwards between the four tips.
        cairo_curve_to(c2, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
        cairo_curve_to(c2, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
        cairo_curve_to(c2, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
        cairo_curve_to(c2, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
        cairo_close_path(c2);
    };
    FillOutlined(cr, path, c, std::max(2.0, r * 0.14));
}

void RarityFlourish(cairo_t* cr, double w, double h, int rarity) {
    // Below 4 nothing is drawn, 4 gets two sparkles in a lightened colour, and 5 or more gets
    // four. Positions follow the width and height, while sizes follow the shorter side.
    if (rarity < 4) return;
    Rgb c = rarity >= 5 ? kRarity[5] : Lighter(kRarity[4], 0.3);
    double s = std::min(w, h);
    Sparkle(cr, w * 0.88, h * 0.14, s * 0.075, c);
    Sparkle(cr, w * 0.12, h * 0.84, s * 0.055, c);
    if (rarity >= 5) {
        Sparkle(cr, w * 0.92, h * 0.78, s * 0.045, kWhite);
        Sparkle(cr, w * 0.1, h * 0.2, s * 0.05, c);
    }
}

// Takes the text lock through DrawCentered. A maxWidth of 0 or less means no limit.
void DrawLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, double outline,
               double maxWidth, Rgb outlineColor) {
    CairoTextRasterizer::DrawCentered(cr, text, cx, cy, size, fill, outline, maxWidth, outlineColor);
}

}  // namespace content::art
