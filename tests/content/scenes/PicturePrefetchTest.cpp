/*
 * Checks that PicturePrefetch makes a scene's pictures and sounds ahead on workers, keeps them
 * through ReleaseUnused, and lets them go when it should. Most tests follow one path: add a
 * prefetch, Wait for its workers, then sweep and see what is still cached. The hold ends when the
 * object is destroyed, after about kHoldFrames in the next scene, when that scene is left early,
 * or when a scene it was not made for is asked for. HeldPictures does the same for the life of a
 * single object. The registry is global, so the fixture fills it in SetUp and clears it in
 * TearDown.
 */
#include "content/scenes/PicturePrefetch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>

#include "content/audio/Sounds.h"
#include "content/scenes/HeldPictures.h"
#include "content/scenes/MixMonsterNormal.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRegistry.h"

namespace content {
namespace {

class PicturePrefetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"ui/a", "ui/b", "ui/drawn", "ui/cached"})
            reg().Register(name, [this](std::string_view) -> std::optional<engine::Sprite> {
                // Generators draw 2 by 2 and the store gives 8 by 8, so a picture's width tells
                // which of them made it.
                ++generated_;
                return engine::Sprite::FromBitmap("", engine::Bitmap(2, 2));
            });
        // Made ahead: a and b, and cached (already handed out); drawn only at run time.
        reg().SetStore([](std::string_view name) -> std::optional<engine::Sprite> {
            // An empty answer means the store does not have this picture, which leaves it to the
            // generator.
            if (name == "ui/drawn") return std::nullopt;
            return engine::Sprite::FromBitmap("", engine::Bitmap(8, 8));
        });
    }
    void TearDown() override {
        engine::ProcessState::ResetRun();
        // The generators capture this fixture, so they must not stay in the global registry after
        // it is destroyed.
        reg().Clear();
    }
    static engine::SpriteRegistry& reg() { return engine::SpriteRegistry::Global(); }
    // Counts pictures drawn by the generators; while it is 0, everything came from the store.
    int generated_ = 0;
};

TEST_F(PicturePrefetchTest, MakesTheStoredPicturesAheadAndHoldsThemWhileItLives) {
    const engine::Sprite* handedOut = reg().Find("ui/cached");
    ASSERT_TRUE(handedOut);
    // The store would answer "ui/unknown" as well, but that name was never registered and is not
    // held. That leaves a, b and the already cached picture, which makes the count of 3 below.
    PicturePrefetch* p = PicturePrefetch::Add({"ui/a", "ui/b", "ui/drawn", "ui/cached", "ui/unknown"}, 2);
    p->Wait();
    EXPECT_TRUE(reg().IsCached("ui/a"));
    EXPECT_TRUE(reg().IsCached("ui/b"));
    EXPECT_FALSE(reg().IsCached("ui/drawn")) << "drawing is left to the main thread";
    EXPECT_EQ(reg().Find("ui/cached"), handedOut) << "a picture handed out is never replaced";
    EXPECT_EQ(reg().Find("ui/a")->Width(), 8);
    EXPECT_EQ(p->heldCount(), 3u) << "the two made and the one this scene shows";
    EXPECT_EQ(generated_, 0);
    // A wait of zero seconds only asks whether the future is ready.
    EXPECT_EQ(p->made().wait_for(std::chrono::seconds(0)), std::future_status::ready);

    EXPECT_EQ(reg().ReleaseUnused(), 0u) << "held pictures stay";
    engine::DestroyImmediate(p->gameObject());
    EXPECT_EQ(reg().ReleaseUnused(), 3u) << "with its holder gone, nothing keeps them";
}

TEST_F(PicturePrefetchTest, MakesTheScenesSoundsFirstAndHoldsThem) {
    // Atomic because the store is called from the prefetch's worker.
    std::atomic<int> decoded{0};
    Sounds::SetStore([&decoded](std::string_view name) -> engine::ClipPtr {
        ++decoded;
        return engine::AudioClip::Create(std::string(name), 1, std::vector<int16_t>(64, 100));
    });
    // Sweeps out clips left from before, so the 2 released at the end are this test's own.
    Sounds::ReleaseUnused();
    // This store would decode any name it is given, so a count of 2 shows that the unknown name
    // never reaches it.
    PicturePrefetch* p = PicturePrefetch::Add({"ui/a"}, 1, {}, {"BG_music_story", "battle_1", "no_such_sound"});
    p->Wait();
    EXPECT_EQ(p->heldClipCount(), 2u);
    EXPECT_EQ(p->heldCount(), 1u);
    EXPECT_EQ(decoded, 2);
    EXPECT_EQ(Sounds::Get("battle_1")->frames(), 64) << "the made clip is the one the scene gets";
    EXPECT_EQ(decoded, 2) << "not decoded again";
    EXPECT_EQ(Sounds::ReleaseUnused(), 0u) << "held sounds stay";
    engine::DestroyImmediate(p->gameObject());
    EXPECT_EQ(Sounds::ReleaseUnused(), 2u);
}

TEST_F(PicturePrefetchTest, ASceneGoingAwayStopsTheWorkerAtOnce) {
    // The long list makes it likely that work is still going on when the object is destroyed. It
    // names only two different pictures, so however far the worker got, at most 2 can be released.
    std::vector<std::string> many(5000, "ui/a");
    many.push_back("ui/b");
    PicturePrefetch* p = PicturePrefetch::Add(many, 3);
    // Taken before the object is destroyed; a shared future keeps its state alive without it.
    std::shared_future<void> made = p->made();
    engine::DestroyImmediate(p->gameObject());  // joins the worker
    EXPECT_LE(reg().ReleaseUnused(), 2u) << "whatever it made is let go with it";
    EXPECT_EQ(made.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "a load waiting on it goes on";
}

// A load waiting on a list with nothing to make is not held up.
TEST_F(PicturePrefetchTest, NothingToMakeIsMadeAtOnce) {
    // With an empty list no finished picture can mark the future as ready, so it has to be ready
    // from the start, with or without workers.
    for (int workers : {0, 2}) {
        PicturePrefetch* p = PicturePrefetch::Add({}, workers);
        EXPECT_EQ(p->made().wait_for(std::chrono::seconds(0)), std::future_status::ready) << workers;
        engine::DestroyImmediate(p->gameObject());
    }
}

TEST_F(PicturePrefetchTest, HeldPicturesLiveAsLongAsTheirObject) {
    engine::Object* screen = engine::Object::Create("ScreenLoading");
    HeldPictures* held = HeldPictures::Add(screen, {"ui/a", "ui/drawn", "ui/unknown"});
    held->Wait();
    // Of the three names, "ui/drawn" is not in the store and "ui/unknown" is not registered.
    EXPECT_EQ(held->heldCount(), 1u) << "only what the store makes";
    EXPECT_TRUE(reg().IsCached("ui/a"));
    EXPECT_EQ(reg().ReleaseUnused(), 0u);
    engine::DestroyImmediate(screen);
    EXPECT_EQ(reg().ReleaseUnused(), 1u);
}

TEST_F(PicturePrefetchTest, HoldsThePicturesIntoTheNextSceneForASecond) {
    engine::SceneManager::Register("PrefetchFrom", [](engine::Scene&) { PicturePrefetch::Add({"ui/a", "ui/b"}); });
    engine::SceneManager::Register("PrefetchTo", [](engine::Scene&) {});
    engine::SceneManager::Register("PrefetchLater", [](engine::Scene&) {});
    for (bool leaveEarly : {false, true}) {
        SCOPED_TRACE(leaveEarly ? "the next scene is left at once" : "the next scene stays");
        engine::SceneManager::LoadScene("PrefetchFrom");
        engine::World::Get().Step(1.0f / 60);
        engine::FindObjectOfType<PicturePrefetch>(true)->Wait();
        engine::SceneManager::LoadScene("PrefetchTo");
        engine::World::Get().Step(1.0f / 60);
        const engine::Sprite* shown = reg().Find("ui/a");  // the new scene puts one up a frame late
        ASSERT_TRUE(shown);
        // Holding the shared bitmap stands in for a scene that shows the picture. While this
        // pointer lives, ui/a must stay cached even after the prefetch is gone.
        const std::shared_ptr<const engine::Bitmap> keep = shown->bitmap;
        if (leaveEarly) {
            engine::SceneManager::LoadScene("PrefetchLater");
            engine::World::Get().Step(1.0f / 60);
        } else {
            // With the step already taken, this stops 4 frames short of kHoldFrames, where the
            // pictures must still be held. The 10 steps after it end 6 frames past it.
            for (int i = 0; i < PicturePrefetch::kHoldFrames - 5; ++i) engine::World::Get().Step(1.0f / 60);
            reg().ReleaseUnused();
            EXPECT_TRUE(reg().IsCached("ui/b")) << "still held while the new scene starts";
            for (int i = 0; i < 10; ++i) engine::World::Get().Step(1.0f / 60);
        }
        // The test itself does not sweep between the end of the hold and these checks, so ui/b has
        // to be released along with it.
        EXPECT_FALSE(engine::FindObjectOfType<PicturePrefetch>(true));
        EXPECT_TRUE(reg().IsCached("ui/a")) << "what the scene asked for stays";
        EXPECT_FALSE(reg().IsCached("ui/b")) << "what nothing asked for goes at once";
    }
}

// Back in the scene it was made in before the next one's first second is
// over, the pictures it made for that one go (they stayed for good before).
TEST_F(PicturePrefetchTest, ComingBackEarlyLetsThePicturesGo) {
    static int builds = 0;
    // A static keeps its value when the test is repeated in the same process.
    builds = 0;
    engine::SceneManager::Register("PrefetchBack", [](engine::Scene&) {
        // Only the first build adds a prefetch. A second one on the way back would hold the same
        // pictures and hide whether the first had let go.
        if (builds++ == 0) PicturePrefetch::Add({"ui/a", "ui/b"});
    });
    engine::SceneManager::Register("PrefetchTo", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("PrefetchBack");
    engine::World::Get().Step(1.0f / 60);
    engine::FindObjectOfType<PicturePrefetch>(true)->Wait();
    engine::SceneManager::LoadScene("PrefetchTo");
    // Ten frames keep this inside the hold, so it is the return and not the time limit that ends
    // it.
    for (int i = 0; i < 10; ++i) engine::World::Get().Step(1.0f / 60);
    engine::SceneManager::LoadScene("PrefetchBack");
    engine::World::Get().Step(1.0f / 60);
    engine::World::Get().Step(1.0f / 60);
    EXPECT_FALSE(engine::FindObjectOfType<PicturePrefetch>(true));
    reg().ReleaseUnused();
    EXPECT_FALSE(reg().IsCached("ui/a"));
    EXPECT_FALSE(reg().IsCached("ui/b"));
}

// Pictures made for one scene are let go as soon as another is asked for,
// so they do not sit beside that scene's own while those are made.
TEST_F(PicturePrefetchTest, PicturesForOneSceneGoWhenAnotherIsAskedFor) {
    engine::SceneManager::Register("PrefetchFrom", [](engine::Scene&) {
        // The third argument names the scenes these pictures are for; left out, as in the next
        // call, they suit any scene.
        PicturePrefetch::Add({"ui/a"}, 1, {"PrefetchTo"});
        PicturePrefetch::Add({"ui/b"}, 1);  // for whatever comes next
    });
    engine::SceneManager::Register("PrefetchTo", [](engine::Scene&) {});
    engine::SceneManager::Register("PrefetchOther", [](engine::Scene&) {});
    struct Case {
        const char* next;
        bool askedAhead;  // the next scene's pictures are asked for before it comes
        // Follows from the next scene alone: ui/a is kept for PrefetchTo and dropped for
        // PrefetchOther, whether that scene is asked for ahead or simply entered.
        bool aKept;
    };
    for (const Case& c : {Case{"PrefetchTo", true, true}, Case{"PrefetchOther", true, false},
                          Case{"PrefetchTo", false, true}, Case{"PrefetchOther", false, false}}) {
        SCOPED_TRACE(std::string(c.next) + (c.askedAhead ? ", asked ahead" : ", entered"));
        engine::SceneManager::LoadScene("PrefetchFrom");
        engine::World::Get().Step(1.0f / 60);
        for (PicturePrefetch* p : engine::FindObjectsOfType<PicturePrefetch>(true)) p->Wait();
        if (c.askedAhead) {
            // Lets go while the old scene is still the active one; the step after it gives that a
            // frame to take effect.
            PicturePrefetch::LetGoUnlessFor(c.next);
            engine::World::Get().Step(1.0f / 60);
        } else {
            engine::SceneManager::LoadScene(c.next);
            engine::World::Get().Step(1.0f / 60);
        }
        reg().ReleaseUnused(true);
        EXPECT_EQ(reg().IsCached("ui/a"), c.aKept);
        EXPECT_TRUE(reg().IsCached("ui/b")) << "made for any next scene, it is held on";
        // Loading PrefetchFrom again adds two new prefetches. Running past kHoldFrames ends those
        // carried over, and the new ones are then destroyed by hand, so the next case does not
        // start with pictures already held.
        engine::SceneManager::LoadScene("PrefetchFrom");  // a fresh start for the next case
        for (int i = 0; i < PicturePrefetch::kHoldFrames + 2; ++i) engine::World::Get().Step(1.0f / 60);
        for (PicturePrefetch* p : engine::FindObjectsOfType<PicturePrefetch>(true)) engine::DestroyImmediate(p->gameObject());
        reg().ReleaseUnused();
    }
}

TEST(MixMonsterScenePictures, NameTheBackdropSplashIconsAndInterface) {
    engine::SpriteRegistry& reg = engine::SpriteRegistry::Global();
    // The generators return nothing because only the names matter here. Of those registered,
    // "head/1" and "bg/home" must not be listed, while "splash" is expected without being
    // registered.
    for (const char* name : {"head/1", "head/1/icon", "ui/panel", "bg/home", "bg/build"})
        reg.Register(name, [](std::string_view) { return std::optional<engine::Sprite>(); });
    std::vector<std::string> names = MixMonsterScenePictures();
    // Sorting and dropping repeats keeps the check independent of the list's order and of names
    // given twice.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bg/build", "head/1/icon", "splash", "ui/panel"}));
    reg.Clear();
}

}  // namespace
}  // namespace content
