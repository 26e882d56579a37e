/*
 * Walks the MixMonsterNormal scene step by step and checks that the coming picker's icons are made
 * early and survive sweeps until that step is on. NextStepPictures has a holder for the next step
 * and one for the step being shown; pressing next moves the first into the second's place, and
 * kKeepFrames later it is gone. The sprite store is replaced by one that answers any name with a 4
 * by 4 bitmap.
 */
#include "content/scenes/NextStepPictures.h"

#include <gtest/gtest.h>

#include "content/scenes/HeldPictures.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SpriteRegistry.h"
#include "game/builder/ItemIcon.h"
#include "game/builder/ScreenInGame.h"
#include "tests/content/SceneFixture.h"

namespace {

using content::HeldPictures;
using content::NextStepPictures;

class NextStepPicturesTest : public contenttest::RegisteredScenesTest {
protected:
    void SetUp() override {
        RegisteredScenesTest::SetUp();
        // Every picture "baked", and tiny, so the worker has something to make.
        reg().ClearCache();
        reg().SetStore([](std::string_view) { return engine::Sprite::FromBitmap("", engine::Bitmap(4, 4)); });
    }
    void TearDown() override {
        RegisteredScenesTest::TearDown();
        // The registry is global, so this store and its tiny bitmaps would otherwise reach later
        // tests in the same process.
        reg().SetStore({});
        reg().ClearCache();
    }
    static engine::SpriteRegistry& reg() { return engine::SpriteRegistry::Global(); }
};

TEST_F(NextStepPicturesTest, HoldsTheNextPickersIconsUntilThatStepHasShown) {
    engine::SceneManager::LoadScene("MixMonsterNormal");
    Frames(2);
    auto* screen = engine::FindObjectOfType<ScreenInGame>(true);
    ASSERT_NE(screen, nullptr);
    auto* pictures = screen->gameObject()->GetComponent<NextStepPictures>();
    ASSERT_NE(pictures, nullptr);
    const int steps = static_cast<int>(screen->steps.size());
    ASSERT_GE(steps, 3);

    for (int index = 0; index < steps; ++index) {
        SCOPED_TRACE("step " + std::to_string(index));
        ASSERT_EQ(screen->index, index);
        HeldPictures* next = pictures->heldForNext();
        // With 3 steps, index 2 is the last and there is no step 3 to prepare for.
        if (index + 1 == steps) {
            EXPECT_EQ(next, nullptr) << "nothing comes after the last step";
            break;
        }
        ASSERT_NE(next, nullptr);
        // The pictures are made on a worker, so counting them before it is done would be a race.
        next->Wait();
        const auto names = NextStepPictures::PickerPictures(*screen->steps[size_t(index + 1)].Get());
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(next->heldCount(), names.size());
        // Idle sweeps while the player picks leave them made.
        reg().ReleaseUnused(true);
        reg().ReleaseUnused(true);
        for (const std::string& name : names) EXPECT_TRUE(reg().IsCached(name)) << name;

        screen->CurrentStep()->itemIcons.at(1)->OnButtonSelectClick();
        Frames(1);
        screen->OnButtonNextClick();
        Frames(1);
        // The same pointer is expected, not an equal list: the holder itself is handed over, so
        // there is no gap in which a sweep could take the icons.
        EXPECT_EQ(pictures->heldForShown(), next) << "kept while the new step comes on";
        // One frame has already run since the click, so the check comes kKeepFrames + 1 frames
        // after it.
        Frames(NextStepPictures::kKeepFrames);
        EXPECT_EQ(pictures->heldForShown(), nullptr) << "let go once the step is on";
    }
}

}  // namespace
