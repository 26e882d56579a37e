/*
 * Holds pictures and clips read from a baked folder against the ones the generators make, pixel by
 * pixel and sample by sample. The fixture loads the catalogue and its rarities, registers the
 * generated art as the reference, and clears a temporary folder path for the test. One test reads
 * the bake the build made; others write a small bake, then damage its files or its index and check
 * what is refused. A folder is opened with a key, which must match the one it was baked with and
 * which changes with the rarities.
 */
#include "content/baked/BakedContent.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "content/CatalogueRarities.h"
#include "content/art/Art.h"
#include "content/audio/Sounds.h"
#include "content/baked/BakeKey.h"
#include "content/baked/ContentBaker.h"
#include "engine/core/Log.h"
#include "engine/gfx/SpriteRegistry.h"
#include "game/data/CatalogueLoader.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// Each picture is read through its own rect, so the two may sit at different places in their
// bitmaps. Sizes are asserted first because the loop walks both by made's size, and differences
// are counted so that a bad picture gives one failure and not one per pixel.
void ExpectSamePicture(const engine::Sprite& baked, const engine::Sprite& made, const std::string& name) {
    ASSERT_EQ(baked.rect.w, made.rect.w) << name;
    ASSERT_EQ(baked.rect.h, made.rect.h) << name;
    EXPECT_EQ(baked.pivot.x, made.pivot.x) << name;
    EXPECT_EQ(baked.pivot.y, made.pivot.y) << name;
    EXPECT_EQ(baked.border, made.border) << name;
    int differing = 0;
    for (int y = 0; y < made.rect.h; ++y)
        for (int x = 0; x < made.rect.w; ++x)
            differing += baked.bitmap->At(baked.rect.x + x, baked.rect.y + y) !=
                         made.bitmap->At(made.rect.x + x, made.rect.y + y);
    EXPECT_EQ(differing, 0) << name;
}

void ExpectSameClip(const engine::AudioClip& baked, const engine::AudioClip& made) {
    EXPECT_EQ(baked.channels(), made.channels()) << made.name();
    // Asserted before the bytes are compared, as memcmp reads made's length from both sides; each
    // sample is two bytes.
    ASSERT_EQ(baked.sampleCount(), made.sampleCount()) << made.name();
    EXPECT_EQ(std::memcmp(baked.pcm(), made.pcm(), made.sampleCount() * 2), 0) << made.name();
}

class BakedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(CatalogueLoader::LoadDefault(error)) << error;
        // Set before a key is taken or a picture baked, because BakeKey::Current() changes with
        // the rarities.
        UseCatalogueRarities();
        RegisterArt(generated_);
        // The process id keeps test programs running at the same time out of each other's folder,
        // and the removal below clears what an earlier process with the same id left.
        dir_ = fs::temp_directory_path() / ("wobble_baked_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        // The rarity function outlives a test, so one set in SetUp or in a test body is replaced
        // before the next test.
        SetRarityOf(nullptr);
    }
    // A small bake of a few pictures and clips of each shape.
    void BakeSome() {
        std::string error;
        ASSERT_TRUE(ContentBaker::Bake(dir_, BakeKey::Current(), generated_, kPictures, kClips, error)) << error;
    }
    static void Overwrite(const fs::path& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before anything after it reads the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The damage test spoils the first three and keeps the last intact for comparison.
    const std::vector<std::string> kPictures = {"head/3", "body/2/arm_l", "ui/btn_green", "eyes/0/icon"};
    const std::vector<std::string> kClips = {"CLICK", "dance04_1"};
    engine::SpriteRegistry generated_;
    fs::path dir_;
};

// The build's own bake, held against the generators entry by entry.
TEST_F(BakedContentTest, TheBuildsBakeIsExactlyWhatTheGeneratorsMake) {
    std::string why;
    auto baked = BakedContent::Open(WOBBLE_BAKED_DIR, BakeKey::Current(), why);
    ASSERT_TRUE(baked) << why << " (the wobble_baked build step makes it)";
    const std::vector<std::string> names = generated_.Names();
    // Equal counts catch what the loop below cannot see, such as a baked picture that no generator
    // makes.
    ASSERT_EQ(baked->manifest().pictures.size(), names.size());
    for (const std::string& name : names) {
        auto picture = baked->Picture(name);
        const engine::Sprite* made = generated_.Find(name);
        ASSERT_TRUE(picture && made) << name;
        ExpectSamePicture(*picture, *made, name);
    }
    Sounds::Preload();
    ASSERT_EQ(baked->manifest().clips.size(), Sounds::Names().size());
    for (const std::string& name : Sounds::Names()) {
        engine::ClipPtr clip = baked->Clip(name);
        ASSERT_TRUE(clip) << name;
        ExpectSameClip(*clip, *Sounds::Get(name));
    }
}

TEST_F(BakedContentTest, ADamagedFileIsRefusedAndTheGeneratorsMakeItInstead) {
    BakeSome();
    std::string why;
    // Opened before the files are damaged, so the damage has to be noticed when a file is read and
    // not when the folder is opened.
    auto baked = BakedContent::Open(dir_, BakeKey::Current(), why);
    ASSERT_TRUE(baked) << why;
    const fs::path head = dir_ / ContentBaker::PictureFile("head/3");
    const fs::path arm = dir_ / ContentBaker::PictureFile("body/2/arm_l");
    const fs::path button = dir_ / ContentBaker::PictureFile("ui/btn_green");
    const fs::path click = dir_ / ContentBaker::ClipFile("CLICK");
    std::string bytes = Contents(head);
    Overwrite(head, bytes.substr(0, bytes.size() / 2));  // cut short
    bytes = Contents(arm);
    bytes[bytes.size() / 2] ^= 0x10;  // one bit flipped
    Overwrite(arm, bytes);
    fs::remove(button);
    bytes = Contents(click);
    Overwrite(click, bytes + "extra");

    // Capture starts before the bake is put to use, so that messages logged at that point are
    // caught.
    engine::LogCapture log;
    engine::SpriteRegistry reg;
    RegisterArt(reg);
    // reg already holds the generated art when the bake is applied to it, so a picture whose file
    // is refused can still be found.
    BakedContent::Use(baked, reg);
    for (const std::string& name : kPictures) {
        const engine::Sprite* s = reg.Find(name);
        ASSERT_TRUE(s) << name;
        ExpectSamePicture(*s, *generated_.Find(name), name);
    }
    // The messages tell the faults apart: a wrong length (head/3 at half its size, CLICK five
    // bytes too long), the right length with other bytes (the flipped bit), and no file.
    EXPECT_TRUE(log.Contains("Baked picture head/3 has"));
    EXPECT_TRUE(log.Contains("Baked picture body/2/arm_l is damaged"));
    EXPECT_TRUE(log.Contains("Baked picture ui/btn_green is missing"));
    EXPECT_FALSE(log.Contains("eyes/0/icon")) << "an intact file is used as it is";
    EXPECT_FALSE(baked->Clip("CLICK"));
    EXPECT_TRUE(log.Contains("Baked clip CLICK has"));
    ASSERT_TRUE(baked->Clip("dance04_1"));
    ExpectSameClip(*baked->Clip("dance04_1"), *Sounds::Get("dance04_1"));
    BakedContent::Use(nullptr, reg);
}

TEST_F(BakedContentTest, AFolderMadeForOtherCodeOrCutShortIsNotUsed) {
    BakeSome();
    std::string why;
    // The key is the only thing wrong here; UpToDate accepts the same folder with the current key
    // just below.
    EXPECT_FALSE(BakedContent::Open(dir_, "other-key", why));
    EXPECT_NE(why.find("other generator code"), std::string::npos) << why;
    EXPECT_TRUE(ContentBaker::UpToDate(dir_, BakeKey::Current()));
    EXPECT_FALSE(ContentBaker::UpToDate(dir_, "other-key"));

    const fs::path index = dir_ / BakedManifest::kFileName;
    const std::string text = Contents(index);
    struct Case {
        const char* what;
        std::string text;
    };
    // The tabs on both sides make the match cover the whole path field, so the rest of the index
    // line stays as it was. The path must be in the index, since replace throws when find returns
    // npos.
    const std::string line = "\tpictures/head/3.png\t";
    const Case cases[] = {
        {"cut short", text.substr(0, text.size() - 4)},
        {"not an index", "hello\n"},
        {"a file outside the folder", [&] {
             std::string t = text;
             t.replace(t.find(line), line.size(), "\t../../etc/passwd\t");
             return t;
         }()},
        {"no index", ""},
    };
    for (const Case& c : cases) {
        // Empty text stands for no file at all, so the index is removed and not written empty.
        if (c.text.empty()) fs::remove(index);
        else Overwrite(index, c.text);
        // Cleared so that a reason left by the case before cannot satisfy the check below.
        why.clear();
        EXPECT_FALSE(BakedContent::Open(dir_, BakeKey::Current(), why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_FALSE(ContentBaker::UpToDate(dir_, BakeKey::Current())) << c.what;
    }
}

TEST_F(BakedContentTest, TheKeyFollowsTheRarities) {
    const std::string key = BakeKey::Current();
    SetRarityOf([](art::PartKind, int) { return 5; });
    EXPECT_NE(BakeKey::Current(), key);
    // The key begins with the code's part, which stays the same when the rarities change; the
    // difference lies in what follows it.
    EXPECT_EQ(BakeKey::Current().substr(0, BakeKey::Code().size()), BakeKey::Code());
}

}  // namespace
}  // namespace content
