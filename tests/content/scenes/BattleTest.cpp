// The battle scene as built: the tug-of-war bar's two parts read as one bar
// wherever it stands.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/Battle.h"
#include "game/core/Find.h"
#include "tests/content/SceneFixture.h"

namespace {

using BattleSceneTest = contenttest::RegisteredScenesTest;

// The player's part fills from the left, the rivals' from the right by
// 0.8 - 0.6 x the player's fill: at every bar position the battle can take
// (5 to 95) the rivals' part starts where the player's ends or under it, and
// never left of the bar.
TEST_F(BattleSceneTest, BarPartsMeetWithNoGapAtEveryPosition) {
    engine::SceneManager::LoadScene("Battle");
    Frames(2);
    Battle* battle = engine::FindObjectOfType<Battle>();
    ASSERT_NE(battle, nullptr);
    engine::Image* mine = battle->imgFIllProgress.Get();
    engine::Image* rival = battle->imgBgProgress.Get();
    ASSERT_TRUE(mine && rival);
    const engine::Rect m = mine->rectTransform()->worldRect();
    const engine::Rect r = rival->rectTransform()->worldRect();
    EXPECT_FLOAT_EQ(r.xMax(), m.xMax());
    for (int hp = 5; hp <= 95; ++hp) {
        const float fill = static_cast<float>(hp) / 100.0f;
        const float mineEnd = m.xMin() + fill * m.width;
        const float rivalStart = r.xMax() - (0.8f - 0.6f * fill) * r.width;
        EXPECT_LE(rivalStart, mineEnd + 0.5f) << "a gap at " << hp;
        EXPECT_GE(rivalStart, m.xMin() - 0.5f) << "past the left end at " << hp;
    }
}

}  // namespace
