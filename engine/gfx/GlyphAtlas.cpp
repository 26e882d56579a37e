/*
 * Packs glyph masks into shared bitmap pages and remembers by key where each one went. Add returns
 * a known entry at once; otherwise it tries the pages in order through Place, opens another if
 * none has room, copies the mask in and records the entry. At the page limit Add calls Clear
 * itself, so what Find or Add returned earlier may dangle after a later Add.
 */
#include "engine/gfx/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

size_t GlyphAtlas::KeyHash::operator()(const GlyphKey& k) const {
    uint32_t size, outline;
    std::memcpy(&size, &k.size, sizeof size);
    std::memcpy(&outline, &k.outline, sizeof outline);
    // Font and glyph fill separate halves, and an odd multiplier is reversible modulo 2^64, so
    // different pairs stay different here.
    uint64_t h = (uint64_t(k.font) << 32 | k.glyph) * 0x9E3779B97F4A7C15ull;
    h ^= (uint64_t(size) << 32 | outline) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h ^= (uint64_t(k.phaseX) << 8 | k.phaseY) + (h << 6) + (h >> 2);
    return size_t(h);
}

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages) : pageSize_(std::max(16, pageSize)), maxPages_(std::max(1, maxPages)) {}

size_t GlyphAtlas::Bytes() const {
    size_t bytes = 0;
    for (const Page& p : pages_) bytes += p.bitmap->pixels.size() * sizeof(Pixel);
    return bytes;
}

const GlyphAtlas::Entry* GlyphAtlas::Find(const GlyphKey& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

// Shelves: glyphs go left to right on the open shelf, which is as tall as
// its tallest glyph; one that does not fit beside them opens a shelf below.
bool GlyphAtlas::Place(Page& page, int w, int h, RectI& out) const {
    const int width = page.bitmap->width, height = page.bitmap->height;
    if (w > width || h > height) return false;
    int x = page.cursorX, y = page.shelfY, shelf = page.shelfH;
    if (x + w > width) {
        y += shelf;
        x = 0;
        shelf = 0;
    }
    // A taller glyph deepens the open shelf: with shelfY 480, shelf 20 and h 40, a page 512 high
    // refuses it (520). The page is changed only after this test, so a refusal leaves it as it
    // was.
    if (y + std::max(shelf, h) > height) return false;
    page.cursorX = x + w;
    page.shelfY = y;
    page.shelfH = std::max(shelf, h);
    out = {x, y, w, h};
    return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Add(const GlyphKey& key, const GlyphMask& glyph) {
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    Entry e;
    // The rect includes the margin, so its corner lies one pixel up and left of the mask's.
    e.left = glyph.left - 1;
    e.top = glyph.top - 1;
    if (glyph.mask.Empty()) return entries_.emplace(key, e).first->second;
    // A clear pixel all round, so filtering at a glyph's edge never reads
    // its neighbour on the page.
    const int w = glyph.mask.width + 2, h = glyph.mask.height + 2;
    Page* home = nullptr;
    RectI r;
    for (Page& p : pages_)
        if (Place(p, w, h, r)) {
            home = &p;
            break;
        }
    if (!home) {
        if (int(pages_.size()) >= maxPages_) Clear();
        // Sized to hold the glyph, so the Place below cannot fail: a mask 600 wide gets a page of
        // 602 when pageSize_ is 512.
        const int pw = std::max(pageSize_, w), ph = std::max(pageSize_, h);
        pages_.push_back({std::make_shared<Bitmap>(pw, ph), 0, 0, 0});
        home = &pages_.back();
        Place(*home, w, h, r);
    }
    Bitmap& page = *home->bitmap;
    for (int y = 0; y < glyph.mask.height; ++y)
        std::copy_n(glyph.mask.Row(y), glyph.mask.width, page.Row(r.y + 1 + y) + r.x + 1);
    ++page.revision;
    e.page = home->bitmap;
    e.rect = r;
    return entries_.emplace(key, e).first->second;
}

void GlyphAtlas::Clear() {
    pages_.clear();
    entries_.clear();
    ++generation_;
}

}  // namespace engine
