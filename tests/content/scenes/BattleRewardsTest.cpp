// The reward track and the part box as the battle scene builds them: the
// track's fill is a rounded bar that grows along the track from its start
// (none at no wins), and the box's opening burst stays clear of its title.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/SceneList.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Sprite.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/battle/OpenBoxPanel.h"
#include "game/battle/RewardBattlePanel.h"
#include "game/core/Find.h"
#include "game/core/ParticleFx.h"
#include "game/data/GameRandom.h"
#include "game/data/UserData.h"
#include "tests/content/SceneFixture.h"

namespace {

class BattleRewardsTest : public contenttest::RegisteredScenesTest {
protected:
    // Each test begins with a newly loaded battle scene that has run for two frames.
    void SetUp() override {
        RegisteredScenesTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it is checked here
        // before a scene is loaded on a broken setup.
        if (HasFatalFailure()) return;
        engine::SceneManager::LoadScene("Battle");
        Frames(2);
    }
};

TEST_F(BattleRewardsTest, FillIsARoundedBarAlongTheTrackUpToTheWins) {
    auto* track = engine::FindObjectOfType<RewardBattlePanel>();
    ASSERT_NE(track, nullptr);
    engine::Slider* slider = track->sliderProgress.Get();
    ASSERT_NE(slider, nullptr);
    engine::Object* back = slider->gameObject()->Find("Background");
    engine::Object* fillObj = slider->gameObject()->Find("Fill Area/Fill");
    ASSERT_TRUE(back && fillObj);
    auto* fill = fillObj->GetComponent<engine::Image>();
    ASSERT_NE(fill, nullptr);

    // The same panel is shown again for each count, so a round also proves that Show replaces the
    // bar of the round before. 0 takes the empty branch and skips the measurements.
    for (int wins : {0, 1, 3, 15, 16}) {
        SCOPED_TRACE("wins " + std::to_string(wins));
        // Stored before Show, so the panel is shown with the new count; the two frames after it
        // pass before the rects are read.
        UserData::SetCountWinBattle(wins);
        track->Show();
        Frames(2);
        if (wins == 0) {
            EXPECT_FALSE(fillObj->activeInHierarchy()) << "an empty bar shows no fill";
            continue;
        }
        ASSERT_TRUE(fillObj->activeInHierarchy());
        // Round ends at any length: a 9-slice picture, not a stretched one.
        EXPECT_EQ(fill->type, engine::Image::Type::Sliced);
        ASSERT_NE(fill->sprite(), nullptr);
        EXPECT_EQ(fill->sprite()->name, "ui/progress_fill");
        const engine::Rect t = back->GetComponent<engine::RectTransform>()->worldRect();
        const engine::Rect f = fillObj->GetComponent<engine::RectTransform>()->worldRect();
        // The fill keeps the track's own height and left edge at each count, within half a unit;
        // only its right edge moves with the wins.
        EXPECT_NEAR(f.yMin(), t.yMin(), 0.5f);
        EXPECT_NEAR(f.height, t.height, 0.5f);
        EXPECT_NEAR(f.xMin(), t.xMin(), 0.5f);
        // BarFor gives the filled share of the track. With a share of 0.25, the fill of a track
        // that starts at 100 and is 400 wide must end at 200.
        EXPECT_NEAR(f.xMax(), t.xMin() + RewardBattlePanel::BarFor(wins) * t.width, 0.5f);
    }
}

TEST_F(BattleRewardsTest, OpeningBurstStaysClearOfTheBoxTitle) {
    auto* box = engine::FindObjectOfType<OpenBoxPanel>(true);
    ASSERT_NE(box, nullptr);
    box->Show("box/0", "", 0, 0);
    Frames(60);  // the card has popped in
    engine::Object* fx = box->_gbFx.Get();
    engine::Object* title = box->contentTrans.Get()->gameObject()->Find("Title");
    ASSERT_TRUE(fx && title);
    // Measured once, after the card has popped in, and used as the limit for all the bursts below.
    const engine::Rect band = title->GetComponent<engine::RectTransform>()->worldRect();
    auto* burst = fx->GetComponent<ParticleFx>();
    ASSERT_NE(burst, nullptr);
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        // Seeding before each Play ties a burst to its seed, so a failure can be repeated from the
        // seed in its message. Six seeds of 40 frames give 240 frames to check.
        GameRandom::Seed(seed);
        burst->Play();
        for (int frame = 0; frame < 40; ++frame) {
            Frames(1);
            for (const auto& piece : fx->children()) {
                // Inactive pieces are not on show, so their rects say nothing about the burst.
                if (!piece->activeInHierarchy()) continue;
                const engine::Rect r = piece->GetComponent<engine::RectTransform>()->worldRect();
                // The piece's largest y is held against the title's smallest, so the whole piece
                // must stay on the lower side and even touching the title fails.
                EXPECT_LT(r.yMax(), band.yMin()) << "seed " << seed << ", frame " << frame;
            }
        }
    }
}

}  // namespace
