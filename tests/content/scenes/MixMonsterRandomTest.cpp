// The random build's controls as a player sees them over the bottom ads.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/SceneList.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "platform/AdScreen.h"
#include "platform/Platform.h"
#include "tests/content/SceneFixture.h"

namespace {

class MixMonsterRandomSceneTest : public contenttest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        platform::StartOptions o;
        o.settings = platform::ServiceSettings{};
        platform::Platform::Start(o);
        std::string error;
        ASSERT_TRUE(content::RegisterScenes(error)) << error;
        engine::SceneManager::LoadScene("MixMonsterRandom");
        Frames(3);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MixMonsterRandom");
    }
    void TearDown() override {
        SceneTest::TearDown();
        platform::Platform::Shutdown();
    }
    static engine::Rect RectOf(const std::string& path) {
        auto found = engine::World::Get().FindObjectsByPath(path, true);
        EXPECT_EQ(found.size(), 1u) << path;
        if (found.empty()) return {};
        return found.front()->GetComponent<engine::RectTransform>()->worldRect();
    }
    // An ad standing at the bottom centre of the screen, `dpHigh` tall.
    static uint64_t BottomAd(platform::AdFormat format, float dpWide, float dpHigh) {
        platform::AdView v;
        v.format = format;
        const float w = dpWide * platform::AdScreen::kDensity, h = dpHigh * platform::AdScreen::kDensity;
        v.rect = {(platform::AdScreen::kWidth - w) * 0.5f, platform::AdScreen::kHeight - h, w, h};
        return platform::Platform::Get()->adScreen().Add(v);
    }
};

// With the banner or the collapsible MREC (and the close button it puts
// above its corner) at the bottom, the make button and the dice stand
// clear of it, as they do with no ad.
TEST_F(MixMonsterRandomSceneTest, MakeButtonAndDiceStandAboveWhicheverBottomAdShows) {
    struct Case {
        const char* name;
        platform::AdFormat format;
        float w, h, closeBand;
    } cases[] = {{"banner", platform::AdFormat::Banner, 320, 50, 0}, {"MREC", platform::AdFormat::MRec, 300, 250, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t id = BottomAd(c.format, c.w, c.h);
        Frames(2);
        const float reach = c.h * platform::AdScreen::kDensity + c.closeBand;
        EXPECT_GE(RectOf("ScreenInGameRandomMode/tfBtnNext/Button").y, reach);
        EXPECT_GE(RectOf("ScreenInGameRandomMode/dice").y, reach);
        platform::Platform::Get()->adScreen().Remove(id);
        Frames(2);
    }
}

}  // namespace
