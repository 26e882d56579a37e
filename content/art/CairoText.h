// Text rasteriser for the game: Cairo drawing through FreeType faces loaded
// from exact font files. Latin uses DejaVu Sans (Bold), anything DejaVu has
// no glyph for (Chinese, Japanese...) falls back per character to
// WenQuanYi Micro Hei, so one label can mix both.
#pragma once

#include <cairo.h>

#include <string>

#include "content/art/Draw.h"
#include "engine/gfx/Text.h"

namespace content::art {

class CairoTextRasterizer final : public engine::TextRasterizer {
public:
    engine::TextMetrics Measure(const std::vector<engine::TextRun>& runs, const engine::TextStyle& style) override;
    engine::Bitmap Render(const std::vector<engine::TextRun>& runs, const engine::TextStyle& style) override;
    engine::GlyphLayout Layout(const std::vector<engine::TextRun>& runs, const engine::TextStyle& style) override;
    engine::GlyphMask RenderGlyph(const engine::GlyphKey& key) override;
    // Strokes are made on a few threads at once when there are several.
    std::vector<engine::GlyphMask> RenderGlyphs(const std::vector<engine::GlyphKey>& keys) override;

    // One bold line centred on (cx, cy) in an existing Cairo context, shrunk
    // to maxWidth when given (used by pictures that carry words).
    static void DrawCentered(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
                             double outline, double maxWidth, Rgb outlineColor);

    // True when the font files were found (else Cairo's default sans is used).
    static bool FontsLoaded();
    // The font files text is drawn with, by path.
    static std::vector<std::string> FontFiles();
};

}  // namespace content::art
