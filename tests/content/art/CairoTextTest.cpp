// Labels drawn as glyph quads from the atlas look like the same label
// painted whole by Cairo: the glyphs, their outlines, colours, lines.
#include "content/art/CairoText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/FrameDrawList.h"

namespace content::art {
namespace {

struct Difference {
    double meanAbs = 0;  // per channel, 0..255
    int worst = 0;
};

Difference Compare(const engine::Bitmap& a, const engine::Bitmap& b) {
    Difference d;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            const int v = std::abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF));
            sum += v;
            d.worst = std::max(d.worst, v);
        }
    d.meanAbs = sum / (4.0 * double(a.pixels.size()));
    return d;
}

TEST(CairoGlyphs, ALabelFromTheAtlasLooksLikeTheLabelPaintedWhole) {
    ASSERT_TRUE(CairoTextRasterizer::FontsLoaded());
    CairoTextRasterizer ras;
    engine::TextCache cache(&ras);
    struct Case {
        const char* text;
        float size, outline, maxWidth;
        engine::TextAlign align;
    };
    const Case cases[] = {
        {"Pick a dance", 56, 0, 0, engine::TextAlign::Center},
        {"DONE!", 80, 4, 0, engine::TextAlign::Center},
        {"Get <color=#FFC83D>100</color> coins", 44, 4, 0, engine::TextAlign::Left},
        {"A longer caption that wraps onto lines", 40, 3, 300, engine::TextAlign::Right},
        {"新模式需<color=red>3</color>怪物解锁", 40, 4, 0, engine::TextAlign::Center},
        {"$ 1.234.000", 37.5f, 2.5f, 0, engine::TextAlign::Center},
    };
    for (const Case& c : cases) {
        engine::TextStyle st;
        st.fontSize = c.size;
        st.outlineWidth = c.outline;
        st.maxWidth = c.maxWidth;
        st.align = c.align;
        const engine::Bitmap whole = ras.Render(engine::ParseMarkup(c.text, st.color), st);
        auto run = cache.Get(c.text, st);
        ASSERT_TRUE(run) << c.text;
        ASSERT_EQ(run->width, whole.width) << c.text;
        ASSERT_EQ(run->height, whole.height) << c.text;
        engine::FrameDrawList list;
        list.Begin(run->width, run->height);
        list.DrawGlyphRun(*run, engine::Affine2D::Identity());
        engine::Canvas canvas(run->width, run->height);
        canvas.Draw(list);
        const Difference d = Compare(canvas.Target(), whole);

        // Fills land on whole pixels as Cairo lands them: the same pixels.
        // Strokes are cut at quarter pixels and overlap where Cairo joins
        // them: a little apart at their soft edges only.
        EXPECT_LT(d.meanAbs, c.outline > 0 ? 1.0 : 0.05) << c.text;
        EXPECT_LE(d.worst, c.outline > 0 ? 96 : 2) << c.text;
    }
    // Every label above shares the atlas: a few pages, not one picture each.
    EXPECT_LE(cache.atlas().Pages(), 2u);
}

// A label shown again in other words reuses the glyphs it already has.
TEST(CairoGlyphs, ANewCountOfShownDigitsRasterisesNothing) {
    ASSERT_TRUE(CairoTextRasterizer::FontsLoaded());
    CairoTextRasterizer ras;
    engine::TextCache cache(&ras);
    engine::TextStyle st;
    st.fontSize = 48;
    st.outlineWidth = 4;
    st.align = engine::TextAlign::Left;
    for (int coins = 0; coins < 200; ++coins) cache.Get(std::to_string(coins), st);
    const size_t glyphs = cache.Renders();
    for (int coins = 200; coins < 400; ++coins) cache.Get(std::to_string(coins), st);
    // Only digits on quarter-pixel phases not met before are new.
    EXPECT_LT(cache.Renders() - glyphs, glyphs / 4);
    EXPECT_EQ(cache.Layouts(), 400u);
}

// Glyphs made side by side (a label's batch) are byte for byte the glyphs
// made one at a time, from any number of threads asking at once.
TEST(CairoGlyphs, ABatchMakesTheSameGlyphsAsOneAtATime) {
    ASSERT_TRUE(CairoTextRasterizer::FontsLoaded());
    CairoTextRasterizer ras;
    const engine::TextStyle bold = [] {
        engine::TextStyle st;
        st.fontSize = 37;
        st.bold = true;
        return st;
    }();
    // Fills and strokes of Latin and CJK faces, at every quarter-pixel phase, and a blank.
    std::vector<engine::GlyphKey> keys;
    for (const engine::PlacedGlyph& g : ras.Layout({{"Wq\u4e2d \u661f8", engine::Color::White()}}, bold).glyphs)
        for (float outline : {0.0f, 3.5f})
            for (uint8_t phase = 0; phase < 4; ++phase)
                keys.push_back({g.font, g.glyph, bold.fontSize, outline, phase, uint8_t(3 - phase)});
    ASSERT_GE(keys.size(), 40u);
    auto same = [](const engine::GlyphMask& a, const engine::GlyphMask& b) {
        return a.left == b.left && a.top == b.top && a.mask.width == b.mask.width &&
               a.mask.height == b.mask.height && a.mask.pixels == b.mask.pixels;
    };
    std::vector<engine::GlyphMask> single;
    for (const engine::GlyphKey& k : keys) single.push_back(ras.RenderGlyph(k));
    std::vector<std::vector<engine::GlyphMask>> batches(3);
    std::vector<std::thread> askers;
    for (auto& b : batches) askers.emplace_back([&ras, &keys, &b] { b = ras.RenderGlyphs(keys); });
    for (auto& t : askers) t.join();
    for (const auto& batch : batches) {
        ASSERT_EQ(batch.size(), keys.size());
        for (size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(same(batch[i], single[i])) << "glyph " << i;
    }
    EXPECT_TRUE(std::any_of(single.begin(), single.end(), [](const engine::GlyphMask& m) { return m.mask.width == 0; }))
        << "the space is blank";
}

}  // namespace
}  // namespace content::art
