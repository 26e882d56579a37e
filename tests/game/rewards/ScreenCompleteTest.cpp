#include "engine/core/Log.h"
#include "tests/game/builder/BuildFlowFixture.h"

using namespace engine;

namespace flowtest {
namespace {

using ResultTest = BuildFlowTest;

TEST_F(ResultTest, IntroClipsNeverRepeatAndOneOrNoClipIsSafe) {
    Boot(false);
    // Two clips alternate strictly, the first draw after the scene's own clip 0 included.
    int last = result->randomVideoIntro;
    for (int i = 0; i < 6; ++i) {
        result->RandomVideoIntro();
        EXPECT_NE(result->randomVideoIntro, last);
        last = result->randomVideoIntro;
    }
    // One clip: always that one; none: the intro is skipped and the win still lands.
    result->videoIntros.resize(1);
    result->RandomVideoIntro();
    EXPECT_EQ(result->randomVideoIntro, 0);
    EXPECT_EQ(result->introClip, result->videoIntros[0]);
    result->videoIntros.clear();
    result->RandomVideoIntro();
    EXPECT_EQ(result->introClip, nullptr);
    Build({0, 1, 1, 1, 0, 0});
    EXPECT_EQ(Collection(), 3u);
    Run(1);
    EXPECT_TRUE(result->panelResult->gameObject()->activeSelf());
}

TEST_F(ResultTest, RevealCountsStarsThenBadgeThenButtons) {
    Boot(false);
    Build({0, 1, 1, 1, 0, 0});
    const int R = result->revealRarity() > 0 ? result->revealRarity() : gm->CharacterData_.GetRarity();
    ASSERT_GE(R, 1);
    // Stars appear one by one and settle back to their size.
    Run(0.7 * R + 0.3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(result->objStarRarity[i]->activeSelf(), i < R) << "star " << i;
        if (i < R) {
            EXPECT_NEAR(result->objStarRarity[i]->transform().GetChild(0)->localScale().x, 1, 1e-3);
        }
    }
    Run(0.5);
    EXPECT_TRUE(result->objRarity[R - 1]->activeSelf());
    EXPECT_FALSE(result->btnMixBeat);  // the fixture has no buttons: nothing to show, nothing breaks
    Run(3.5);
    EXPECT_FALSE(PlayerPrefs::HasKey("Rate")) << "a scene without the rating popup keeps the one offer";
    EXPECT_FALSE(UserData::IsFirstMakeOneMonster());
    EXPECT_EQ(UserData::SlCharDaMix(), 1);
}

}  // namespace
}  // namespace flowtest
