#include <gtest/gtest.h>

#include "engine/gfx/SpriteRegistry.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

class ImageTest : public enginetest::UITest {};

TEST_F(ImageTest, APictureSetForWhenShownIsMadeOnFirstNeedOnly) {
    static int made = 0;
    SpriteRegistry::Global().Register("test/lazy-backdrop", [](std::string_view) -> std::optional<Sprite> {
        ++made;
        return Sprite::FromBitmap("", Bitmap(6, 3));
    });
    made = 0;
    SpriteRegistry::Global().ClearCache();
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
