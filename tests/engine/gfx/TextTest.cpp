#include "engine/gfx/Text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Color W = Color::White();
const Color R = Color::Hex(0xFF0000);
const Color G = Color::Hex(0x008000);
const Color X = Color::Hex(0x12AB34);

TEST(Markup, Runs) {
    struct Case {
        const char* text;
        std::vector<TextRun> want;
    };
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain", W}}},
        {"a <color=\"red\">b</color> c", {{"a ", W}, {"b", R}, {" c", W}}},
        {"<color=red>b</color>", {{"b", R}}},
        {"<color=#12AB34>x</color>", {{"x", X}}},
        {"<color=#12AB3480>x</color>", {{"x", Color::Hex(0x12AB3480, true)}}},
        {"<color=red>r<color=green>g</color>r</color>w", {{"r", R}, {"g", G}, {"r", R}, {"w", W}}},
        {"<COLOR=Red>r</Color>", {{"r", R}}},
        // Never closed: shown as written.
        {"<color=red>abc", {{"<color=red>abc", W}}},
        {"<color=red>a<color=green>b</color>", {{"<color=red>a", W}, {"b", G}}},
        // Stray close, broken or unknown tags: literal.
        {"a</color>b", {{"a</color>b", W}}},
        {"<color=red", {{"<color=red", W}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", W}}},
        {"<color=#12>x</color>", {{"<color=#12>x</color>", W}}},
        {"<b>x</b> < 3 >", {{"<b>x</b> < 3 >", W}}},
        {"新模式需<color=#12AB34>{0}</color>怪物解锁", {{"新模式需", W}, {"{0}", X}, {"怪物解锁", W}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseMarkup(c.text, W), c.want) << c.text;
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("a新"), (std::u32string{U'a', U'新'}));
    EXPECT_EQ(DecodeUtf8("\xE6\x96"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(EncodeUtf8(U'新'), "新");
}

// Counts backend calls and records what it was asked to lay out.
class CountingRasterizer : public TextRasterizer {
public:
    int layouts = 0, glyphs = 0;
    std::vector<TextRun> last;
    TextMetrics Measure(const std::vector<TextRun>& r, const TextStyle& s) override { return box.Measure(r, s); }
    Bitmap Render(const std::vector<TextRun>& r, const TextStyle& s) override { return box.Render(r, s); }
    GlyphLayout Layout(const std::vector<TextRun>& r, const TextStyle& s) override {
        ++layouts;
        last = r;
        return box.Layout(r, s);
    }
    GlyphMask RenderGlyph(const GlyphKey& k) override {
        ++glyphs;
        return box.RenderGlyph(k);
    }
    BoxTextRasterizer box;
};

// At 10 px every box glyph advances 6 whole pixels, so a glyph lands on the
// same phase wherever it stands in a left-aligned label.
TextStyle WholePixelStyle() {
    TextStyle st;
    st.fontSize = 10;
    st.align = TextAlign::Left;
    return st;
}

TEST(TextCache, LaysOutOncePerTextAndStyleAndRasterisesEachGlyphOnce) {
    CountingRasterizer ras;
    TextCache cache(&ras, 2);
    const TextStyle st = WholePixelStyle();
    auto a = cache.Get("ab", st);
    ASSERT_TRUE(a);
    EXPECT_EQ(cache.Get("ab", st), a);
    EXPECT_EQ(ras.layouts, 1);
    EXPECT_EQ(ras.glyphs, 2);
    // A new text of glyphs already shown (a count going up) rasterises nothing.
    cache.Get("ba", st);
    EXPECT_EQ(ras.layouts, 2);
    EXPECT_EQ(ras.glyphs, 2);
    TextStyle big = st;
    big.fontSize = 20;
    EXPECT_NE(cache.Get("ab", big), a);
    EXPECT_EQ(ras.glyphs, 4);
    EXPECT_EQ(cache.Size(), 2u);  // capacity 2: the least recently used ("ab" small) went
    EXPECT_EQ(a->quads.size(), 2u);  // an evicted run stays valid for its holder
    cache.Get("ab", st);
    EXPECT_EQ(ras.layouts, 4);
    EXPECT_EQ(ras.glyphs, 4);
    EXPECT_EQ(cache.Get("", st), nullptr);
}

// A frame recorded while collecting learns which labels it lacks without
// paying for them; what is laid out already still draws.
TEST(TextCache, CollectingListsEachMissingLabelOnceAndMakesNothing) {
    CountingRasterizer ras;
    TextCache cache(&ras);
    const TextStyle st = WholePixelStyle();
    TextStyle big = st;
    big.fontSize = 20;
    auto shown = cache.Get("ab", st);
    std::vector<TextCache::Label> missing;
    cache.CollectMissing(&missing);
    EXPECT_EQ(cache.Get("ab", st), shown);
    EXPECT_EQ(cache.Get("ba", st), nullptr);
    EXPECT_EQ(cache.Get("ba", st), nullptr);
    EXPECT_EQ(cache.Get("ab", big), nullptr);
    EXPECT_EQ(cache.Get("", st), nullptr);
    cache.CollectMissing(nullptr);
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].text, "ba");
    EXPECT_EQ(missing[1].text, "ab");
    EXPECT_EQ(missing[1].style, big);
    EXPECT_EQ(ras.layouts, 1);
    EXPECT_EQ(ras.glyphs, 2);
    // Made from the list, they are what the frame then finds.
    for (const auto& l : missing) cache.Get(l.text, l.style);
    EXPECT_EQ(ras.glyphs, 4);
    cache.CollectMissing(&missing);
    missing.clear();
    EXPECT_TRUE(cache.Get("ba", st));
    EXPECT_TRUE(cache.Get("ab", big));
    cache.CollectMissing(nullptr);
    EXPECT_TRUE(missing.empty());
}

TEST(TextCache, OutlinesComeFirstThenFillsInTheirColours) {
    CountingRasterizer ras;
    TextCache cache(&ras);
    TextStyle st = WholePixelStyle();
    st.outlineWidth = 2;
    st.outlineColor = Color::Hex(0x2B2140);
    auto run = cache.Get("a<color=red>b</color>", st);
    ASSERT_TRUE(run);
    // The box font draws no stroke, so only the fills show, left to right.
    ASSERT_EQ(run->quads.size(), 2u);
    EXPECT_EQ(run->quads[0].color, W);
    EXPECT_EQ(run->quads[1].color, R);
    EXPECT_EQ(run->quads[1].x - run->quads[0].x, 6);
    EXPECT_EQ(ras.glyphs, 4);  // a stroke and a fill asked for each glyph
    EXPECT_EQ(run->width, 16);  // two advances and the outline on both sides
    EXPECT_EQ(run->height, 14);
}

TEST(TextCache, PlainModeKeepsTags) {
    CountingRasterizer ras;
    TextCache cache(&ras);
    TextStyle st;
    st.markup = false;
    cache.Get("<color=red>x</color>", st);
    EXPECT_EQ(ras.last, (std::vector<TextRun>{{"<color=red>x</color>", W}}));
    st.markup = true;
    cache.Get("<color=red>x</color>", st);
    EXPECT_EQ(ras.last, (std::vector<TextRun>{{"x", R}}));
}

TEST(BoxText, WrapsAtSpacesWithinMaxWidth) {
    BoxTextRasterizer box;
    TextStyle st;
    st.fontSize = 10;  // 6 px per character
    st.maxWidth = 40;
    struct Case { const char* text; int lines; };
    for (Case c : {Case{"ab cd efgh", 2}, Case{"abcdefghij", 2}, Case{"a\nb", 2}, Case{"ab", 1}}) {
        TextMetrics m = box.Measure({{c.text, W}}, st);
        EXPECT_EQ(m.lines, c.lines) << c.text;
        EXPECT_LE(m.width, 40) << c.text;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// With the box rasteriser every code point is 0.6 em wide: at 10 px a
// 61 px line holds ten of them (a pixel over, for the float sums).
TEST(Ellipsize, CutsToTheWidthOnWholeCodePoints) {
    BoxTextRasterizer boxes;
    TextCache cache(&boxes);
    TextStyle style;
    style.fontSize = 10;
    style.markup = false;
    const std::string dots = "\u2026";
    struct Case {
        std::string text, want;
    } cases[] = {
        {"", ""},
        {"fits", "fits"},
        {"exactly 10", "exactly 10"},
        {"eleven char", "eleven ch" + dots},
        {"word      spaces", "word" + dots},  // no blank before the dots
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9" + dots},
        {"<color=red>not markup</color>", "<color=re" + dots},
        {std::string(10000, 'x'), std::string(9, 'x') + dots},
    };
    for (const Case& c : cases) {
        const std::string got = cache.Ellipsize(c.text, style, 61);
        EXPECT_EQ(got, c.want) << c.text.substr(0, 40);
        EXPECT_LE(cache.Measure(got, style).width, 61) << c.text.substr(0, 40);
    }
    EXPECT_EQ(cache.Ellipsize("abc", style, 1), dots) << "no room: the dots alone";
}

}  // namespace
}  // namespace engine
