/*
 * Checks the two loading screens and an object that hides along with the interface. The tests
 * build the needed widgets by hand, wire them to the component and step time, comparing bar, label
 * and active scene at chosen moments. Those moments lie between the stages of the load, so
 * changing a duration means changing them too.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/ui/CanvasGroup.h"
#include "game/core/SceneFlow.h"
#include "game/core/EventDispatcher.h"
#include "game/core/LoadingController_An.h"
#include "game/core/ObsActiveUI.h"
#include "game/core/ScreenLoading.h"
#include "game/core/HomeServices.h"
#include "tests/game/home/HomeFixture.h"

using namespace engine;

namespace {

class Loading : public hometest::HomeTest {};

// The value is cut, not rounded: 0.899 gives 89. The nearest float to 0.9 lies slightly below it
// and must still read 90.
TEST_F(Loading, ProgressTextCutsToWholePercent) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.0f, "LOADING 0%"}, {0.899f, "LOADING 89%"}, {0.9f, "LOADING 90%"}, {1.0f, "LOADING 100%"}};
    for (const Case& c : cases) EXPECT_EQ(LoadingController_An::ProgressText(c.value), c.text) << c.value;
}

// Without an app-open ad the splash runs 0.1 s + its duration to 90 %, then
// one more second to 100 %, and only then lets "Home" in.
TEST_F(Loading, SplashHoldsHomeUntilTheBarIsFull) {
    StubScene("Home");
    Boot();
    Object* root = Obj("Loading");
    auto* loader = root->AddComponent<LoadingController_An>();
    Slider* bar = Sld("imgLoading", root);
    Text* label = Txt("tmpProgress", root);
    Object* cover = Obj("loadCover", root);
    // Starts switched off, so the check after the first frame shows that the loader turned it on.
    cover->SetActive(false);
    loader->loadingDuration = 1.0f;
    loader->imgLoading = bar;
    loader->tmpProgress = label;
    loader->loadCover = cover;
    const int doneBefore = PlayerPrefs::GetInt("done_ads", 0);

    Frames(1);
    EXPECT_EQ(label->text, "LOADING 0%");
    EXPECT_TRUE(cover->activeSelf());
    // About 0.5 s of the 1 s stretch are done after the first 0.1 s, so the bar should be near
    // half of its 90 %.
    Seconds(0.6f);
    EXPECT_GT(bar->value(), 0.3f);
    EXPECT_LT(bar->value(), 0.6f);
    EXPECT_EQ(label->text, LoadingController_An::ProgressText(bar->value()));
    Seconds(0.6f);  // 1.2 s: at 90 %, the ad flow has answered
    EXPECT_NEAR(bar->value(), 0.9f, 0.02f);
    EXPECT_TRUE(loader->adFlowDone());
    Seconds(0.7f);  // 1.9 s: still filling, still held
    EXPECT_NE(SceneManager::ActiveSceneName(), "Home");
    // All steps add up to about 2.4 s, past the 2.1 s the splash needs.
    Seconds(0.5f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
    EXPECT_EQ(PlayerPrefs::GetInt("done_ads", 0), doneBefore);  // no ad manager, nothing counted
}

TEST_F(Loading, ScreenLoadingTakesBothStretchesAndSkipsMissingScenes) {
    StubScene("Mixbeat");
    Boot();
    Object* root = Obj("ScreenLoading");
    auto* screen = root->AddComponent<ScreenLoading>();
    screen->cvGroup = root->AddComponent<CanvasGroup>();
    screen->imgLoading = Sld("imgLoading", root);
    screen->loadingDuration = 0.5f;
    Frames(1);

    LogCapture log;
    // A missing scene is logged before anything is shown, so the screen stays free for the next
    // request.
    screen->LoadScene("MonsterBattle");  // not in this build
    EXPECT_TRUE(log.Contains(SceneFlow::MissingSceneText("MonsterBattle")));
    EXPECT_FALSE(screen->isShowing);

    screen->LoadScene("Mixbeat");
    EXPECT_TRUE(screen->isShowing);
    Seconds(0.6f);  // 0.1 s, the load's frames and the 0.5 s second stretch come first
    EXPECT_NE(SceneManager::ActiveSceneName(), "Mixbeat");
    EXPECT_TRUE(screen->isShowing);
    Seconds(0.2f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Mixbeat");
}

TEST_F(Loading, ObsActiveUIHidesWhileTheInterfaceIsHidden) {
    Boot();
    Object* holder = Obj("Obs");
    Object* target = Obj("go");
    holder->AddComponent<ObsActiveUI>()->go = target;
    // Gives the component a frame to start listening before the first post.
    Frames(1);
    // The flag is inverted here: true means the interface is hidden, so the target is switched
    // off.
    EventDispatcher::Instance()->PostEvent(EventID::ActiveUI, std::any(true));
    EXPECT_FALSE(target->activeSelf());
    EventDispatcher::Instance()->PostEvent(EventID::ActiveUI, std::any(false));
    EXPECT_TRUE(target->activeSelf());
}

}  // namespace
