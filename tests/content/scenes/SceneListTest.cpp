// What every playable scene carries, checked over the registered scene list,
// so a scene added later is held to the same rules: a loading screen for the
// held loads, and the settings popup wherever a screen has a settings button.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/SceneList.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/ScreenLoading.h"
#include "game/core/UIManager.h"
#include "game/rewards/PopupSetting.h"
#include "tests/content/SceneFixture.h"

namespace {

class SceneListTest : public contenttest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        std::string error;
        ASSERT_TRUE(content::RegisterScenes(error)) << error;
    }
    // The scenes a player plays in (the splash and the review stage are not modes).
    static std::vector<std::string> ModeScenes() {
        std::vector<std::string> out;
        for (const std::string& n : engine::SceneManager::Names())
            if (n != "Loading" && n != "Gallery") out.push_back(n);
        return out;
    }
    static void Load(const std::string& name) {
        engine::SceneManager::LoadScene(name);
        Frames(3);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), name);
    }
};

TEST_F(SceneListTest, EveryModeSceneCarriesALoadingScreenAndItsSettingsPopup) {
    ASSERT_GE(ModeScenes().size(), 2u);
    for (const std::string& name : ModeScenes()) {
        SCOPED_TRACE(name);
        Load(name);
        UIManager* ui = UIManager::Current();
        ASSERT_NE(ui, nullptr);
        ScreenLoading* loading = ui->GetScreen<ScreenLoading>();
        ASSERT_NE(loading, nullptr);
        EXPECT_FALSE(loading->isShowing);
        const bool hasSettingsButton = !engine::World::Get().FindObjectsByPath("btnSetting", true).empty();
        if (hasSettingsButton) EXPECT_NE(ui->GetPopup<PopupSetting>(), nullptr);
    }
}

TEST_F(SceneListTest, LoadingScreenHoldsTheNextSceneUntilItsBarIsFull) {
    Load("MixMonsterNormal");
    ScreenLoading* loading = UIManager::Current()->GetScreen<ScreenLoading>();
    ASSERT_NE(loading, nullptr);
    loading->loadingDuration = 0.5f;
    loading->LoadScene("Home");
    EXPECT_TRUE(loading->isShowing);
    // 0.1 s wait + the held load + the bar's last stretch of loadingDuration.
    Frames(30);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MixMonsterNormal");
    Frames(60);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
}

}  // namespace
