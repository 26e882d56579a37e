/*
 * Checks the drawn art by looking at its pixels, sizes and names, then the text rasterizer and the
 * export to PNG files. RegisterArt fills a sprite registry, and looking a name up there gives a
 * sprite with its bitmap. The ArtTest cases share one such registry, while the tests that change
 * the rarity hook or compare two drawings fill their own. The rarity hook is global, so the test
 * that sets it has to put the default back.
 */
#include "content/art/Art.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "content/art/CairoText.h"
#include "engine/gfx/Png.h"

namespace content {
namespace {

using namespace art;

// Pixels with an alpha of 16 or less count as empty, so a faint haze does not pass for a drawing.
int InkPixels(const engine::Bitmap& b) {
    int n = 0;
    for (engine::Pixel p : b.pixels) n += engine::PixelA(p) > 16;
    return n;
}

// Share of pixels that differ clearly between two same-sized pictures.
double Difference(const engine::Bitmap& a, const engine::Bitmap& b) {
    // Pictures of different size count as wholly different, which also keeps the loop below from
    // reading past the end of b.
    if (a.width != b.width || a.height != b.height) return 1;
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        // Sums the distance over the four 8-bit channels. Three channels that are each off by 20
        // give 60 and do not count; off by 21 they give 63 and do.
        int d = 0;
        for (int s = 0; s < 32; s += 8) d += std::abs(int((a.pixels[i] >> s) & 0xFF) - int((b.pixels[i] >> s) & 0xFF));
        n += d > 60;
    }
    return double(n) / a.pixels.size();
}

class ArtTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, when no fixture object exists yet, which is
    // why the registry is a static pointer.
    static void SetUpTestSuite() {
        registry_ = new engine::SpriteRegistry;
        RegisterArt(*registry_);
    }
    static void TearDownTestSuite() { delete registry_; }
    // A missing name fails the test but still yields a valid reference: the empty bitmap is static
    // and outlives the call.
    static const engine::Bitmap& Pic(const std::string& name) {
        const engine::Sprite* s = registry_->Find(name);
        EXPECT_TRUE(s) << name;
        static engine::Bitmap empty;
        return s ? *s->bitmap : empty;
    }
    static engine::SpriteRegistry* registry_;
};
engine::SpriteRegistry* ArtTest::registry_ = nullptr;

TEST_F(ArtTest, EveryRegisteredPictureDrawsSomething) {
    auto names = registry_->Names();
    // Without this, an empty registry would pass, since the loop below would have nothing to
    // check.
    EXPECT_GT(names.size(), 500u);
    for (const auto& n : names) {
        const engine::Sprite* s = registry_->Find(n);
        ASSERT_TRUE(s) << n;
        // More than a fiftieth of the area must be drawn: for a 200 by 200 icon that is over 800
        // pixels.
        EXPECT_GT(InkPixels(*s->bitmap), s->Width() * s->Height() / 50) << n;
    }
}

TEST_F(ArtTest, PartNamesSizesAndPivots) {
    struct Case {
        std::string name;
        int w, h;
        engine::Vec2 pivot;
    };
    // Many rows take the first or last index of their kind, and the list of absent names below
    // goes one past some of those ends. Pivots are fractions of the picture: for body/3/arm_l,
    // 0.62 of 150 is 93 pixels across and 0.12 of 300 is 36.
    const Case cases[] = {
        {"head/0", 512, 512, {0.5f, 0.5f}},      {"head/27/icon", 200, 200, {0.5f, 0.5f}},
        {"eyes/1", 320, 160, {0.5f, 0.5f}},      {"eyes/40", 320, 160, {0.5f, 0.5f}},
        {"eyes/0/icon", 200, 200, {0.5f, 0.5f}}, {"mouth/26", 240, 160, {0.5f, 0.5f}},
        {"acc/32", 320, 320, {0.5f, 0.5f}},      {"acc/0/icon", 200, 200, {0.5f, 0.5f}},
        {"body/26/torso", 360, 440, {0.5f, 0}},  {"body/0/leg_r", 170, 270, {0.5f, 0.1f}},
        {"body/3/arm_l", 150, 300, {0.62f, 0.12f}}, {"body/3/icon", 200, 200, {0.5f, 0.5f}},
        {"dance/17/icon", 200, 200, {0.5f, 0.5f}}, {"bg/2", 1080, 1920, {0.5f, 0.5f}},
        {"ui/hand", 180, 220, {0.4f, 0.04f}},
    };
    for (const Case& c : cases) {
        const engine::Sprite* s = registry_->Find(c.name);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->Width(), c.w) << c.name;
        EXPECT_EQ(s->Height(), c.h) << c.name;
        EXPECT_EQ(s->pivot, c.pivot) << c.name;
    }
    // The empty choice has an icon but no picture to put on the monster.
    for (const char* n : {"eyes/0", "mouth/0", "acc/0", "head/28", "eyes/41", "dance/18/icon"})
        EXPECT_FALSE(registry_->Has(n)) << n;
}

TEST_F(ArtTest, InterfaceNamesExistAndPanelsSlice) {
    using namespace ui;
    std::vector<std::string> names = {
        kBtnGreen, kBtnBlue, kBtnOrange, kBtnRed, kBtnGrey, kBtnClose, kBtnBack, kBtnSettings, kBtnNext, kBtnDone,
        kBtnReplay, kBtnHome, kBtnMusicOn, kBtnMusicOff, kBtnSoundOn, kBtnSoundOff, kBtnVibrationOn,
        kBtnVibrationOff, kBadgeAd, kBadgeCoin, kBadgeBattle, kIconLock, kIconTick, kCard, kPanel, kVeil,
        kItemFrame, kItemFrameSelected, kStarEmpty, kStarFilled, kCoin, kCoinStack, kCoinBanner, kProgressBack,
        kProgressFill, kSpinner, kHand, kTapRipple, kLogo, kSplash, kBgHome, kBgBuild, kNoteWhite};
    // These three families count from 1 to 5, while the congratulations and backgrounds below
    // count from 0.
    for (int k = 1; k <= 5; ++k) names.insert(names.end(), {CardFrame(k), Star(k), RarityBadge(k)});
    for (int k = 0; k < 5; ++k) names.push_back(Congrats(k));
    for (int k = 0; k < 3; ++k) names.push_back(Background(k));
    for (const auto& n : names) EXPECT_TRUE(registry_->Has(n)) << n;
    for (const char* n : {kBtnGreen, kCard, kPanel, kItemFrame, kProgressFill, kCoinBanner})
        EXPECT_TRUE(registry_->Find(n)->border.Any()) << n;
}

TEST_F(ArtTest, SameIndexSameLookNeighboursClearlyDiffer) {
    engine::SpriteRegistry other;
    RegisterArt(other);
    // Exact equality between two separate registries: a drawing may depend on its index but not on
    // chance or on what was drawn before.
    EXPECT_EQ(other.Find("head/5")->bitmap->pixels, Pic("head/5").pixels);
    struct Kind {
        const char* prefix;
        int from, to;
        const char* suffix;
        double minDiff;
    };
    // Both ends are included, as the loop compares i with i + 1 and stops before the last. Eyes,
    // mouths and accessories start at 1 because choice 0 has no picture. For eyes of 320 by 160, a
    // share of 0.03 means that more than 1536 pixels must differ clearly.
    const Kind kinds[] = {{"head/", 0, 27, "", 0.08},  {"eyes/", 1, 40, "", 0.03}, {"mouth/", 1, 26, "", 0.03},
                          {"acc/", 1, 32, "", 0.05},   {"body/", 0, 26, "/torso", 0.08},
                          {"dance/", 0, 17, "/icon", 0.05}};
    for (const Kind& k : kinds)
        for (int i = k.from; i < k.to; ++i) {
            std::string a = k.prefix + std::to_string(i) + k.suffix, b = k.prefix + std::to_string(i + 1) + k.suffix;
            EXPECT_GT(Difference(Pic(a), Pic(b)), k.minDiff) << a << " vs " << b;
        }
}

TEST(ArtRarity, HookChangesTheFlourish) {
    EXPECT_EQ(RarityOf(PartKind::Head, 0), 1);
    EXPECT_EQ(RarityOf(PartKind::Head, 3), 2);  // 1 + 21 % 5
    auto draw = [](int rarity) {
        // Captured by value, because the hook stays installed after this lambda has returned. It
        // is set before RegisterArt and the lookup so that the drawing sees it.
        SetRarityOf([rarity](PartKind, int) { return rarity; });
        engine::SpriteRegistry reg;
        RegisterArt(reg);
        return reg.Find("acc/4")->bitmap->pixels;
    };
    // A rarity of 99 must draw the same picture as 5, the highest.
    auto plain = draw(1), rare = draw(5), clamped = draw(99);
    // Clearing the hook brings the default rule back, which the last check confirms; otherwise
    // later tests in this process would draw with rarity 99.
    SetRarityOf(nullptr);
    EXPECT_NE(plain, rare);
    EXPECT_EQ(rare, clamped);
    EXPECT_EQ(RarityOf(PartKind::Head, 3), 2);
}

TEST(CairoText, LatinAndChineseInOneLabel) {
    ASSERT_TRUE(CairoTextRasterizer::FontsLoaded());
    CairoTextRasterizer ras;
    engine::TextStyle st;
    st.fontSize = 40;
    st.outlineWidth = 4;
    auto render = [&](const std::string& t) { return ras.Render({{t, engine::Color::White()}}, st); };
    // Each Chinese glyph is drawn from the fallback face, not as one shared box.
    engine::Bitmap a = render("新"), b = render("模"), tofu = render("\xEE\x80\x80");  // U+E000: no glyph
    EXPECT_GT(InkPixels(a), 100);
    EXPECT_GT(Difference(a, b), 0.05);
    EXPECT_GT(Difference(a, tofu), 0.05);

    // The markup splits the label into runs, and only the characters {0} are red.
    auto runs = engine::ParseMarkup("新模式需<color=red>{0}</color>怪物解锁", engine::Color::White());
    engine::Bitmap mixed = ras.Render(runs, st);
    int red = 0, white = 0, dark = 0;
    for (engine::Pixel p : mixed.pixels) {
        // Looks at almost opaque pixels only, so the blended edges of the glyphs do not blur the
        // colour counts.
        if (engine::PixelA(p) < 250) continue;
        int r = engine::PixelR(p), g = engine::PixelG(p), bl = engine::PixelB(p);
        red += r > 230 && g < 40 && bl < 40;
        white += r > 240 && g > 240 && bl > 240;
        dark += r < 0x40 && g < 0x30 && bl < 0x50;  // the outline colour
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 500);
    EXPECT_GT(dark, 500);

    engine::TextMetrics one = ras.Measure(runs, st);
    // Half the width of the single line forces at least one break.
    st.maxWidth = one.width / 2;
    engine::TextMetrics wrapped = ras.Measure(runs, st);
    EXPECT_EQ(one.lines, 1);
    EXPECT_GE(wrapped.lines, 2);
    // The wrapped width may exceed the limit by the outline and a small margin on both sides: with
    // an outline of 4 that is 2 * (4 + 2) = 12 pixels.
    EXPECT_LE(wrapped.width, one.width / 2 + 2 * (st.outlineWidth + 2));
    EXPECT_GT(wrapped.height, one.height);
}

TEST(DumpArt, WritesOnePngPerNameAndFailsCleanly) {
    // A folder of this run's own: test runs of several checkouts share /tmp.
    auto dir = std::filesystem::temp_directory_path() / ("wobble_dump_test." + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::SpriteRegistry reg;
    RegisterArt(reg);
    engine::SpriteRegistry small;
    const std::pair<const char*, const char*> files[] = {
        {"head/1", "head_1.png"}, {"ui/btn_green", "ui_btn_green.png"}, {"eyes/0/icon", "eyes_0_icon.png"}};
    // The callback copies the name through n = n, as C++17 does not let a lambda capture a
    // structured binding directly. It refers to reg, which is declared before small and so
    // outlives it.
    for (auto [n, f] : files)
        small.Register(n, [&reg, n = n](std::string_view) -> std::optional<engine::Sprite> { return *reg.Find(n); });
    // The result is the number of files written. The folder was removed above, so DumpArt has to
    // create it, and each slash in a name becomes an underscore in the file name.
    EXPECT_EQ(DumpArt(dir.string(), small), 3);
    for (auto [n, f] : files) {
        auto bmp = engine::ReadPng((dir / f).string());
        ASSERT_TRUE(bmp) << f;
        EXPECT_EQ(bmp->width, reg.Find(n)->Width()) << f;
        EXPECT_EQ(bmp->height, reg.Find(n)->Height()) << f;
    }
    // A file where the folder should be.
    std::ofstream(dir / "blocker") << "x";
    // No folder can be made below a regular file, whatever rights the test runs with, so this
    // failure is certain and must come back as -1.
    EXPECT_EQ(DumpArt((dir / "blocker" / "sub").string(), small), -1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace content
