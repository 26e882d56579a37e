/*
 * Checks how a registry turns names into sprites on demand, from exact-name generators, prefix
 * generators, sprites added directly and an optional store. Generators bump captured counters and
 * draw in different sizes, so a test can tell who answered a lookup and whether the sprite came
 * from the cache. The single-threaded tests come first and cover lookup order, remembered failures
 * and the release of cached pictures. The last two run lookups on further threads, and expect a
 * name being made to be waited for rather than made twice.
 */
#include "engine/gfx/SpriteRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace engine {
namespace {

// The counter is captured by reference, so it must live as long as the generator can be called.
// The sprite's final name is left to the registry, and the size shows up later as Width().
SpriteRegistry::Generator Make(int& calls, int size) {
    return [&calls, size](std::string_view) -> std::optional<Sprite> {
        ++calls;
        return Sprite::FromBitmap("", Bitmap(size, size));
    };
}

TEST(SpriteRegistry, GeneratesLazilyOnceAndByPrefix) {
    SpriteRegistry reg;
    int exact = 0, prefix = 0, longer = 0;
    reg.Register("ui/btn", Make(exact, 4));
    reg.RegisterPrefix("head/", Make(prefix, 8));
    // Both prefixes match "head/1/icon"; width 2 against 8 shows which generator answered.
    reg.RegisterPrefix("head/1/", Make(longer, 2));
    EXPECT_EQ(exact + prefix, 0);  // nothing drawn at registration

    const Sprite* b = reg.Find("ui/btn");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name, "ui/btn");
    EXPECT_EQ(reg.Find("ui/btn"), b);
    EXPECT_EQ(exact, 1);

    ASSERT_TRUE(reg.Find("head/3"));
    EXPECT_EQ(reg.Find("head/3")->Width(), 8);
    EXPECT_EQ(reg.Find("head/1/icon")->Width(), 2);  // longest prefix wins
    EXPECT_EQ(prefix, 1);
    EXPECT_EQ(longer, 1);

    EXPECT_EQ(reg.Find("nope"), nullptr);
    EXPECT_FALSE(reg.Has("nope"));
    // Nobody has looked this name up, yet it counts as present because the "head/" prefix covers
    // it.
    EXPECT_TRUE(reg.Has("head/99"));
    // Only the exact registration is listed, not the prefixes or the names already made through
    // them.
    EXPECT_EQ(reg.Names(), (std::vector<std::string>{"ui/btn"}));

    // Clearing drops the made sprites but keeps the registrations, so the next Find runs the
    // generator again and the count goes from 1 to 2.
    reg.ClearCache();
    EXPECT_EQ(reg.CachedCount(), 0u);
    reg.Find("ui/btn");
    EXPECT_EQ(exact, 2);
}

TEST(SpriteRegistry, FailedGeneratorIsRememberedAndAddedSpritesSurviveClear) {
    SpriteRegistry reg;
    int calls = 0;
    reg.Register("bad", [&](std::string_view) -> std::optional<Sprite> { ++calls; return std::nullopt; });
    EXPECT_EQ(reg.Find("bad"), nullptr);
    // The second lookup must be answered from the remembered failure, leaving the count at 1.
    EXPECT_EQ(reg.Find("bad"), nullptr);
    EXPECT_EQ(calls, 1);

    reg.Add(Sprite::FromBitmap("shot", Bitmap(3, 3)));
    reg.ClearCache();
    ASSERT_TRUE(reg.Find("shot"));
    EXPECT_EQ(reg.Find("shot")->Width(), 3);
}

TEST(SpriteRegistry, GeneratorMayUseOtherSprites) {
    SpriteRegistry reg;
    int calls = 0;
    reg.Register("big", Make(calls, 16));
    reg.Register("big/icon", [&](std::string_view) -> std::optional<Sprite> {
        // This runs inside the Find of "big/icon", so the registry has to accept a nested lookup
        // of another name. A plain lock held across the generator would deadlock here.
        const Sprite* big = reg.Find("big");
        if (!big) return std::nullopt;
        return Sprite::FromBitmap("", big->bitmap->Downscaled(4, 4));
    });
    ASSERT_TRUE(reg.Find("big/icon"));
    EXPECT_EQ(reg.Find("big/icon")->Width(), 4);
}

TEST(SpriteRegistry, ReleaseUnusedDropsOnlyPicturesNobodyHolds) {
    SpriteRegistry reg;
    int held = 0, dropped = 0;
    reg.Register("held", Make(held, 4));
    reg.Register("dropped", Make(dropped, 4));
    reg.Register("bad", [](std::string_view) -> std::optional<Sprite> { return std::nullopt; });
    reg.Add(Sprite::FromBitmap("shot", Bitmap(2, 2)));
    // The copied sprite shares the cached bitmap through its pointer, and that outside holder is
    // what protects "held" from the release below.
    Sprite copy = *reg.Find("held");  // what an image keeps
    reg.Find("dropped");
    reg.Find("bad");
    // Two pictures cut from one sheet hold its pixels once.
    Sprite sheet = Sprite::FromBitmap("sheet/a", Bitmap(8, 8));
    reg.Add(sheet);
    sheet.name = "sheet/b";
    reg.Add(sheet);
    constexpr size_t kPixel = sizeof(Pixel);
    // In pixels: "held" and "dropped" are 4x4 each, "shot" is 2x2 and the shared 8x8 sheet counts
    // once, 100 in all. The failed "bad" adds nothing.
    EXPECT_EQ(reg.CachedBytes(), (16 + 16 + 4 + 64) * kPixel);

    // Only the 16 pixels of "dropped" qualify: "held" has an outside holder, and the other three
    // pictures were added without a generator.
    EXPECT_EQ(reg.ReleaseUnused(), 1u);
    EXPECT_EQ(reg.CachedBytes(), (16 + 4 + 64) * kPixel);
    EXPECT_TRUE(reg.IsCached("held"));
    EXPECT_FALSE(reg.IsCached("dropped"));
    EXPECT_TRUE(reg.IsCached("shot")) << "an added picture has nothing to make it again";
    ASSERT_TRUE(reg.Find("dropped"));
    EXPECT_EQ(dropped, 2) << "made again when asked for";
    EXPECT_EQ(reg.Find("bad"), nullptr);
    EXPECT_EQ(copy.bitmap->width, 4);
    EXPECT_EQ(held, 1);
}

TEST(SpriteRegistry, AsksTheStoreFirstAndFallsBackToTheGenerator) {
    SpriteRegistry reg;
    int made = 0, asked = 0;
    reg.Register("ui/a", Make(made, 4));
    reg.Register("ui/b", Make(made, 4));
    reg.RegisterPrefix("text/", Make(made, 2));
    reg.SetStore([&asked](std::string_view name) -> std::optional<Sprite> {
        ++asked;
        if (name == "ui/a") return Sprite::FromBitmap("", Bitmap(16, 16));
        return std::nullopt;
    });
    ASSERT_TRUE(reg.Find("ui/a"));
    EXPECT_EQ(reg.Find("ui/a")->Width(), 16) << "from the store, once";
    EXPECT_EQ(reg.Find("ui/a")->name, "ui/a");
    EXPECT_EQ(reg.Find("ui/b")->Width(), 4) << "a miss is generated";
    EXPECT_EQ(reg.Find("text/x")->Width(), 2) << "open names never reach the store";
    // The store was asked once each for "ui/a" and "ui/b"; the generators ran for "ui/b" and
    // "text/x".
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(made, 2);

    reg.Clear();  // the store goes with everything else
    reg.Register("ui/a", Make(made, 4));
    // Width 4 instead of 16 shows the generator answered, so the earlier store is really gone.
    EXPECT_EQ(reg.Find("ui/a")->Width(), 4);
    EXPECT_EQ(asked, 2);
}

TEST(SpriteRegistry, AnIdleReleaseKeepsWhatWasLookedUpSinceTheLastOne) {
    SpriteRegistry reg;
    int part = 0, gone = 0;
    reg.Register("part", Make(part, 4));   // a skeleton finds it every frame, holds nothing
    reg.Register("gone", Make(gone, 4));
    reg.Find("part");
    reg.Find("gone");
    EXPECT_EQ(reg.Cached("missing"), nullptr);
    // This release also starts a new period. Only "part" is looked up in it, so the next release
    // drops "gone".
    EXPECT_EQ(reg.ReleaseUnused(true), 0u) << "both were asked for since the start";
    reg.Find("part");
    EXPECT_EQ(reg.ReleaseUnused(true), 1u);
    EXPECT_TRUE(reg.IsCached("part"));
    EXPECT_EQ(reg.Cached("gone"), nullptr) << "Cached never makes a picture";
    EXPECT_EQ(part, 1);
    // The IsCached call above does not count as a lookup, so it does not save "part".
    EXPECT_EQ(reg.ReleaseUnused(true), 1u) << "not asked for since: it goes too";
    EXPECT_FALSE(reg.IsCached("part"));
}

TEST(SpriteRegistry, PreparesFromTheStoreOnAnotherThreadAndAFindWaitsForIt) {
    SpriteRegistry reg;
    int made = 0;
    reg.Register("ui/a", Make(made, 4));
    reg.Register("ui/drawn", Make(made, 4));
    std::atomic<bool> entered{false};
    reg.SetStore([&entered](std::string_view name) -> std::optional<Sprite> {
        if (name == "ui/drawn") return std::nullopt;
        entered = true;
        // The pause makes it likely that Find arrives while the worker is inside the store. If it
        // arrives later it gets the finished picture, and the checks hold as well.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return Sprite::FromBitmap("", Bitmap(8, 8));
    });
    std::shared_ptr<const Bitmap> held;
    std::thread worker([&] { held = reg.Prepare("ui/a"); });
    while (!entered) std::this_thread::yield();
    const Sprite* found = reg.Find("ui/a");  // while the worker is still making it
    // The worker writes the plain pointer "held", so it may be read only after the join.
    worker.join();
    ASSERT_TRUE(found && held);
    EXPECT_EQ(found->bitmap, held);
    EXPECT_EQ(found->name, "ui/a");
    EXPECT_EQ(made, 0) << "made once, by the worker";
    EXPECT_EQ(reg.Prepare("ui/a"), held) << "a made picture is only held";
    // The store misses this name, and Prepare then returns null instead of running the generator.
    EXPECT_FALSE(reg.Prepare("ui/drawn")) << "drawing is the main thread's";
    EXPECT_FALSE(reg.Prepare("ui/unknown"));
    EXPECT_FALSE(reg.IsCached("ui/drawn"));
}

// A picture being decoded or drawn by Find holds nobody else up: another
// thread finds, prepares or releases other names meanwhile, and a second Find
// of the same name waits for the first rather than making it again.
TEST(SpriteRegistry, FindMakesItsPictureWithTheRegistryFree) {
    SpriteRegistry reg;
    std::atomic<int> slowMade{0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> entered{false};
    reg.Register("ui/slow", [&](std::string_view) -> std::optional<Sprite> {
        ++slowMade;
        entered = true;
        released.wait();
        return Sprite::FromBitmap("", Bitmap(4, 4));
    });
    int quick = 0;
    reg.Register("ui/quick", Make(quick, 2));
    reg.Register("ui/stored", Make(quick, 2));
    reg.SetStore([](std::string_view name) -> std::optional<Sprite> {
        if (name != "ui/stored") return std::nullopt;
        return Sprite::FromBitmap("", Bitmap(8, 8));
    });

    const Sprite* first = nullptr;
    std::thread drawer([&] { first = reg.Find("ui/slow"); });
    while (!entered) std::this_thread::yield();
    // All of these would wait for the slow picture if Find held the registry.
    EXPECT_TRUE(reg.Find("ui/quick"));
    EXPECT_TRUE(reg.Prepare("ui/stored"));
    EXPECT_FALSE(reg.IsCached("ui/slow"));
    reg.ReleaseUnused();
    const Sprite* second = nullptr;
    std::thread again([&] { second = reg.Find("ui/slow"); });
    // The slow generator stays blocked until here. If Find held the registry meanwhile, the calls
    // above would never return and the test would hang rather than fail.
    release.set_value();
    drawer.join();
    again.join();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name, "ui/slow");
    EXPECT_EQ(slowMade, 1) << "made once";
    EXPECT_EQ(reg.Find("ui/slow"), first);
}

}  // namespace
}  // namespace engine
