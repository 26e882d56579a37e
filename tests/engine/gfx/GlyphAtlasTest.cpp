#include "engine/gfx/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

GlyphMask Solid(int w, int h, uint8_t alpha) {
    GlyphMask g;
    g.mask = Bitmap(w, h, PackPixel(alpha, alpha, alpha, alpha));
    g.left = 3;
    g.top = -h;
    return g;
}

bool Overlap(const RectI& a, const RectI& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Glyphs of many sizes share pages without touching, each copied whole with
// a clear pixel round it, and its page counts every addition.
TEST(GlyphAtlas, PacksGlyphsApartWithAClearMargin) {
    GlyphAtlas atlas(64, 4);
    std::vector<const GlyphAtlas::Entry*> placed;
    for (uint32_t i = 0; i < 40; ++i) {
        const int w = 3 + int(i * 7 % 13), h = 4 + int(i * 5 % 11);
        const uint32_t before = atlas.Pages() ? atlas.Find({0, 0, 10})->page->revision : 0;
        const GlyphAtlas::Entry& e = atlas.Add({0, i, 10}, Solid(w, h, uint8_t(100 + i)));
        if (i > 0 && e.page == atlas.Find({0, 0, 10})->page) {
            EXPECT_EQ(e.page->revision, before + 1);
        }
        ASSERT_TRUE(e.page);
        EXPECT_EQ(e.rect.w, w + 2);
        EXPECT_EQ(e.rect.h, h + 2);
        EXPECT_EQ(e.left, 2);
        EXPECT_EQ(e.top, -h - 1);
        for (int y = 0; y < e.rect.h; ++y)
            for (int x = 0; x < e.rect.w; ++x) {
                const bool margin = x == 0 || y == 0 || x == e.rect.w - 1 || y == e.rect.h - 1;
                EXPECT_EQ(PixelA(e.page->At(e.rect.x + x, e.rect.y + y)), margin ? 0 : 100 + i) << i;
            }
        placed.push_back(&e);
    }
    EXPECT_EQ(atlas.Generation(), 0u);
    EXPECT_GT(atlas.Pages(), 1u);
    for (size_t a = 0; a < placed.size(); ++a) {
        for (size_t b = a + 1; b < placed.size(); ++b) {
            if (placed[a]->page == placed[b]->page) {
                EXPECT_FALSE(Overlap(placed[a]->rect, placed[b]->rect)) << a << " " << b;
            }
        }
    }
    // Asking again finds the glyph where it is; another phase is another glyph.
    EXPECT_EQ(&atlas.Add({0, 5, 10}, Solid(1, 1, 9)), placed[5]);
    EXPECT_EQ(atlas.Find({0, 5, 10, 0, 1}), nullptr);
}

TEST(GlyphAtlas, StartsAgainWhenFullAndKeepsPagesAliveForTheirHolders) {
    GlyphAtlas atlas(32, 2);
    std::shared_ptr<const Bitmap> first = atlas.Add({0, 0, 10}, Solid(20, 20, 200)).page;
    atlas.Add({0, 1, 10}, Solid(20, 20, 200));
    EXPECT_EQ(atlas.Pages(), 2u);
    atlas.Add({0, 2, 10}, Solid(20, 20, 200));  // no room left: a fresh start
    EXPECT_EQ(atlas.Generation(), 1u);
    EXPECT_EQ(atlas.Pages(), 1u);
    EXPECT_EQ(atlas.Glyphs(), 1u);
    EXPECT_EQ(atlas.Find({0, 0, 10}), nullptr);
    EXPECT_EQ(PixelA(first->At(1, 1)), 200);  // what a held run still draws
    // Blank glyphs take no room; a glyph larger than a page gets one of its own.
    EXPECT_EQ(atlas.Add({0, 3, 10}, GlyphMask{}).rect.w, 0);
    const GlyphAtlas::Entry& big = atlas.Add({0, 4, 10}, Solid(50, 40, 90));
    EXPECT_EQ(big.page->width, 52);
    EXPECT_EQ(big.page->height, 42);
    EXPECT_EQ(atlas.Bytes(), (32 * 32 + 52 * 42) * sizeof(Pixel)) << "a page of its own counts at its own size";
}

}  // namespace
}  // namespace engine
