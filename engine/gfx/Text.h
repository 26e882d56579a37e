// Text on the engine side: the style of a label, coloured runs from the
// small markup language, the rasteriser interface a backend implements, and
// a cache that lays a label out once as glyph quads from a shared atlas.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gfx/GlyphAtlas.h"
#include "engine/gfx/Sprite.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float fontSize = 48;        // pixels (em size)
    bool bold = true;
    Color color = Color::White();
    Color outlineColor = Color::Hex(0x2B2140);
    float outlineWidth = 0;     // pixels of stroke outside the glyphs; 0 = none
    TextAlign align = TextAlign::Center;
    float maxWidth = 0;         // wrap lines longer than this; 0 = one line per '\n'
    float lineSpacing = 1.15f;  // line height as a multiple of fontSize
    bool markup = true;         // false: show the text exactly as written ("plain")

    bool operator==(const TextStyle&) const = default;
};

// A piece of text in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Splits markup into coloured runs. Understands <color="name">, <color=name>,
// <color=#RRGGBB> and <color=#RRGGBBAA>, closed by </color>, nested. A tag
// that is malformed, unknown or never closed (and a stray </color>) is kept
// as literal text. Adjacent runs of one colour are merged; empty text gives
// no runs.
std::vector<TextRun> ParseMarkup(std::string_view text, const Color& base);
// Named colours of the markup (lower case), nullptr-safe: false if unknown.
bool MarkupColor(std::string_view name, Color& out);

struct TextMetrics {
    float width = 0, height = 0;  // of the ink box incl. outline, pixels
    int lines = 0;
};

// One glyph of a laid-out text: its origin on the baseline, in pixels of
// the label's box (the picture Render would make).
struct PlacedGlyph {
    uint32_t font = 0, glyph = 0;
    float x = 0, y = 0;
    Color color;
};

struct GlyphLayout {
    int width = 0, height = 0;  // the label's box, whole pixels
    std::vector<PlacedGlyph> glyphs;
};

// Backend that measures and draws text (the game's uses Cairo + FreeType).
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual TextMetrics Measure(const std::vector<TextRun>& runs, const TextStyle& style) = 0;
    // A bitmap just big enough for the text (outline included); lines are
    // aligned inside it per style.align. Pictures that carry words use it;
    // labels are drawn from glyphs, which look the same.
    virtual Bitmap Render(const std::vector<TextRun>& runs, const TextStyle& style) = 0;
    // Where every glyph of the text goes in that same box.
    virtual GlyphLayout Layout(const std::vector<TextRun>& runs, const TextStyle& style) = 0;
    // One glyph's fill (key.outline 0) or the stroke around it, its origin
    // key.phaseX / 4 and key.phaseY / 4 past a whole pixel.
    virtual GlyphMask RenderGlyph(const GlyphKey& key) = 0;
    // Several glyphs at once, in order, each exactly as RenderGlyph makes it
    // (a backend may make them side by side).
    virtual std::vector<GlyphMask> RenderGlyphs(const std::vector<GlyphKey>& keys);
};

// Stand-in for headless tests: every code point is a 0.6 em box, drawn as a
// solid block in its run's colour.
class BoxTextRasterizer final : public TextRasterizer {
public:
    TextMetrics Measure(const std::vector<TextRun>& runs, const TextStyle& style) override;
    Bitmap Render(const std::vector<TextRun>& runs, const TextStyle& style) override;
    GlyphLayout Layout(const std::vector<TextRun>& runs, const TextStyle& style) override;
    GlyphMask RenderGlyph(const GlyphKey& key) override;
};

// A label as quads cut from glyph atlas pages, back to front: every
// outline first, then every fill, as a painter of the whole label would.
struct GlyphRun {
    struct Quad {
        uint32_t page = 0;  // into pages
        RectI rect;         // in the page
        int x = 0, y = 0;   // its top-left in the label's box
        Color color;        // straight alpha; the glyph is white coverage
    };
    int width = 0, height = 0;  // the label's box in pixels
    std::vector<std::shared_ptr<const Bitmap>> pages;
    std::vector<Quad> quads;
};

// Laid-out texts by (text, style), least recently used dropped first, and
// the atlas their glyphs come from.
class TextCache {
public:
    explicit TextCache(TextRasterizer* rasterizer, size_t capacity = 512);

    // The label as glyph quads; shared so an evicted entry stays valid for
    // whoever still holds it. Empty text -> nullptr.
    std::shared_ptr<const GlyphRun> Get(std::string_view text, const TextStyle& style);
    TextMetrics Measure(std::string_view text, const TextStyle& style);
    // The text on one line within `width`: as it is when it fits, otherwise
    // its longest start (whole code points) followed by an ellipsis.
    std::string Ellipsize(std::string_view text, const TextStyle& style, float width);

    // A label as a frame asks for it.
    struct Label {
        std::string text;
        TextStyle style;
    };
    // While given a list, Get lays nothing out: a label not laid out yet is
    // added to the list (once) and Get returns null, so recording a frame
    // tells which labels it would have to make. nullptr ends it.
    void CollectMissing(std::vector<Label>* missing) { missing_ = missing; }

    size_t Size() const { return entries_.size(); }
    size_t Renders() const { return renders_; }  // glyphs the backend rasterised
    size_t Layouts() const { return layouts_; }  // texts the backend laid out
    const GlyphAtlas& atlas() const { return atlas_; }
    void Clear();
    void SetRasterizer(TextRasterizer* r) { rasterizer_ = r; Clear(); atlas_.Clear(); }

private:
    std::vector<TextRun> Runs(std::string_view text, const TextStyle& style) const;
    static void Key(std::string_view text, const TextStyle& style, std::string& out);  // into `out`, reusing its storage

    std::shared_ptr<const GlyphRun> Lay(const std::vector<TextRun>& runs, const TextStyle& style);

    TextRasterizer* rasterizer_;
    size_t capacity_;
    size_t renders_ = 0, layouts_ = 0;
    GlyphAtlas atlas_;
    std::list<std::string> order_;  // front = most recent
    std::string key_;               // the key of the latest Get, its storage reused
    std::vector<Label>* missing_ = nullptr;
    struct Entry {
        std::shared_ptr<const GlyphRun> run;
        std::list<std::string>::iterator pos;
    };
    std::unordered_map<std::string, Entry> entries_;
};

// UTF-8 decoding shared by the text backends; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(char32_t c);

}  // namespace engine
