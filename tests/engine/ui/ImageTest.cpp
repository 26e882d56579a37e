#include <gtest/gtest.h>

#include "engine/gfx/SpriteRegistry.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

// These tests count the pictures the registry makes and lets go, so each
// starts with none made: the registry's pictures outlive a test (a suite
// registers them once), and a picture an earlier test left cached would be
// let go, and counted, in the next one.
class ImageTest : public enginetest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        SpriteRegistry::Global().ClearCache();
    }
};

TEST_F(ImageTest, APictureSetForWhenShownIsMadeOnFirstNeedOnly) {
    static int made = 0;
    SpriteRegistry::Global().Register("test/lazy-backdrop", [](std::string_view) -> std::optional<Sprite> {
        ++made;
        return Sprite::FromBitmap("", Bitmap(6, 3));
    });
    made = 0;
    auto* img = MakeImage("bg", MakeCanvas("ui")->gameObject(), {0, 0}, {100, 100});
    img->SetSpriteWhenShown("test/lazy-backdrop");
    Frame(3);
    EXPECT_EQ(made, 0);
    ASSERT_TRUE(img->sprite());
    EXPECT_EQ(img->sprite()->Width(), 6);
    EXPECT_EQ(made, 1);
    img->sprite();
    EXPECT_EQ(made, 1);

    // A picture set plainly afterwards wins over one still waiting.
    img->SetSpriteWhenShown("test/lazy-backdrop");
    img->SetSprite(std::make_shared<const Sprite>(Sprite::FromBitmap("plain", Bitmap(2, 2))));
    EXPECT_EQ(img->sprite()->name, "plain");
}

TEST_F(ImageTest, AHiddenImageLetsGoOfItsPictureAndFindsItAgainWhenShown) {
    static int made = 0;
    SpriteRegistry::Global().Register("test/icon", [](std::string_view) -> std::optional<Sprite> {
        ++made;
        return Sprite::FromBitmap("", Bitmap(5, 4, 0xFF0000FFu));
    });
    made = 0;
    SpriteRegistry& reg = SpriteRegistry::Global();
    auto* canvas = MakeCanvas("ui")->gameObject();
    auto* img = MakeImage("icon", canvas, {0, 0}, {100, 100});
    img->SetSprite("test/icon");
    auto* own = MakeImage("own", canvas, {0, 0}, {100, 100});
    own->SetSprite(std::make_shared<const Sprite>(Sprite::FromBitmap("test/icon", Bitmap(2, 2))));
    Frame(1);

    img->gameObject()->SetActive(false);
    own->gameObject()->SetActive(false);
    EXPECT_EQ(reg.ReleaseUnused(), 1u) << "nothing holds the registry's picture now";
    img->gameObject()->SetActive(true);
    own->gameObject()->SetActive(true);
    ASSERT_TRUE(img->sprite());
    EXPECT_EQ(img->sprite()->Width(), 5);
    EXPECT_EQ(made, 2) << "made again when shown";
    EXPECT_EQ(own->sprite()->Width(), 2) << "a picture of its own is kept";

    // Faded out (alpha 0) at two sweeps running, not at one.
    img->color.a = 0;
    img->SweepHidden(true);
    EXPECT_EQ(reg.ReleaseUnused(), 0u);
    img->SweepHidden(false);
    img->SweepHidden(true);
    EXPECT_EQ(reg.ReleaseUnused(), 0u);
    img->SweepHidden(true);
    EXPECT_EQ(reg.ReleaseUnused(), 1u);
    img->color.a = 1;
    EXPECT_EQ(img->sprite()->Width(), 5);
    EXPECT_EQ(made, 3);
}
