// Rasterised glyphs packed into a few shared pages, so a label is drawn as
// quads cut from one picture instead of being a picture of its own: a new
// text made of glyphs already shown (a coin count, a timer) costs no
// rasterising, and the window uploads one texture for all its text.
//
// A glyph is kept per font, glyph, pixel size, outline width (0: the glyph's
// fill; otherwise the stroke around it) and quarter-pixel phase, as it lands
// on the pixel grid. Pages only gain glyphs in their empty part (each gain
// bumps the page's revision); when every page is full the atlas starts
// again with fresh pages, and pictures still held by earlier runs stay
// valid for their holders.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Sprite.h"

namespace engine {

struct GlyphKey {
    uint32_t font = 0;   // the rasteriser's own face number
    uint32_t glyph = 0;  // glyph index in that face
    float size = 0;      // pixels per em
    float outline = 0;   // 0: the fill; > 0: a stroke this wide outside the outline
    uint8_t phaseX = 0, phaseY = 0;  // quarter pixels of the origin past its whole pixel
    bool operator==(const GlyphKey&) const = default;
};

// One glyph as coverage, the origin at (left, top) pixels to the mask's
// top-left corner negated: the mask's pixel (0, 0) lies at origin + (left, top).
struct GlyphMask {
    Bitmap mask;  // white, premultiplied by coverage; empty for blank glyphs
    int left = 0, top = 0;
};

class GlyphAtlas {
public:
    // Where a glyph sits: rect in its page (w == 0 for a blank glyph).
    struct Entry {
        std::shared_ptr<const Bitmap> page;
        RectI rect;
        int left = 0, top = 0;
    };

    explicit GlyphAtlas(int pageSize = 512, int maxPages = 12);

    const Entry* Find(const GlyphKey& key) const;
    // Packs the mask (copied with a clear pixel of margin) and returns its
    // place. A mask larger than a page is kept on a page of its own size.
    const Entry& Add(const GlyphKey& key, const GlyphMask& glyph);

    size_t Glyphs() const { return entries_.size(); }
    size_t Pages() const { return pages_.size(); }
    // Bytes of pixels the pages hold.
    size_t Bytes() const;
    // Bumped each time the atlas starts again; runs laid out before then
    // still draw, but the cache that made them lays new ones out.
    uint64_t Generation() const { return generation_; }
    void Clear();

private:
    struct KeyHash {
        size_t operator()(const GlyphKey& k) const;
    };
    struct Page {
        std::shared_ptr<Bitmap> bitmap;
        int shelfY = 0, shelfH = 0, cursorX = 0;  // the open shelf
    };
    bool Place(Page& page, int w, int h, RectI& out) const;

    int pageSize_, maxPages_;
    std::vector<Page> pages_;
    std::unordered_map<GlyphKey, Entry, KeyHash> entries_;
    uint64_t generation_ = 0;
};

}  // namespace engine
