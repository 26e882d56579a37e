// The home scene's panels as a player sees them on a 1080 x 1920 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/art/ArtNames.h"
#include "content/scenes/SceneList.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/content/SceneFixture.h"

namespace {

class HomeSceneTest : public contenttest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        std::string error;
        ASSERT_TRUE(content::RegisterScenes(error)) << error;
        engine::SceneManager::LoadScene("Home");
        Frames(3);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
    }
    static engine::Rect RectOf(const std::string& path) {
        auto found = engine::World::Get().FindObjectsByPath(path, true);
        EXPECT_EQ(found.size(), 1u) << path;
        if (found.empty()) return {};
        return found.front()->GetComponent<engine::RectTransform>()->worldRect();
    }
};

// The claim button stands clear of the seven day cells, and the native ad
// hangs right under the card, clear of the bottom banner.
TEST_F(HomeSceneTest, DailyRewardClaimAndNativeAdStandClearOfTheirNeighbours) {
    const engine::Rect claim = RectOf("DailyRewardPanel/tranformContent/btnClaim");
    auto cells = engine::World::Get().FindObjectsByPath("DailyRewardPanel/tranformContent/DayRewardElement", true);
    ASSERT_EQ(cells.size(), 7u);
    for (engine::Object* c : cells) {
        const engine::Rect cell = c->GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_FALSE(claim.Overlaps(cell)) << "claim " << claim.yMax() << " over a cell down to " << cell.y;
    }
    const engine::Rect card = RectOf("DailyRewardPanel/tranformContent");
    const engine::Rect native = RectOf("DailyRewardPanel/tranformContent/objNative");
    const float banner = 50 * 2.625f;  // a 50 dp banner on this screen
    EXPECT_LE(native.yMax(), card.y);
    EXPECT_GE(native.yMax(), card.y - 24) << "the ad belongs to the card";
    EXPECT_GE(native.y, banner + 24) << "the ad sits on the banner";
}

// The claimable day's sparkle turns about its own middle, inside its cell,
// whatever angle the turn has reached.
TEST_F(HomeSceneTest, DaySparkleTurnsInsideItsCell) {
    auto cells = engine::World::Get().FindObjectsByPath("DailyRewardPanel/tranformContent/DayRewardElement", true);
    ASSERT_EQ(cells.size(), 7u);
    for (engine::Object* c : cells) {
        const engine::Rect cell = c->GetComponent<engine::RectTransform>()->worldRect();
        engine::Object* sparkle = c->Find("shinyEffTweener");
        ASSERT_NE(sparkle, nullptr);
        auto* r = sparkle->GetComponent<engine::RectTransform>();
        for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
            sparkle->transform().SetLocalEulerAngles({0, 0, angle});
            const engine::Vec2 mid = r->worldRect().center();
            const float half = r->rect().width * 0.5f;
            EXPECT_TRUE(mid.x - half >= cell.x && mid.x + half <= cell.xMax() && mid.y - half >= cell.y &&
                        mid.y + half <= cell.yMax())
                << angle << " degrees: " << mid.x << "," << mid.y;
        }
    }
}

// The in-mode loading screen shows the splash, which draws the logo itself:
// no second logo on top of it.
TEST_F(HomeSceneTest, LoadingScreenShowsTheLogoOnce) {
    auto found = engine::World::Get().FindObjectsByPath("ScreenLoading", true);
    ASSERT_EQ(found.size(), 1u);
    int splashes = 0, logos = 0;
    std::vector<engine::Object*> open{found.front()};
    while (!open.empty()) {
        engine::Object* o = open.back();
        open.pop_back();
        for (auto& c : o->children()) open.push_back(c.get());
        if (auto* img = o->GetComponent<engine::Image>(); img && img->sprite()) {
            splashes += img->sprite()->name == content::art::ui::kSplash;
            logos += img->sprite()->name == content::art::ui::kLogo;
        }
    }
    EXPECT_EQ(splashes, 1);
    EXPECT_EQ(logos, 0);
}

}  // namespace
