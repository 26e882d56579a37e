// The rating sheet: stars, feedback view, the review or the store page, and
// the backdrop that closes the sheet only once it has slid in.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/services/RateManager.h"
#include "tests/game/ads/ServiceFixture.h"

#include "game/core/PyloButton.h"
namespace {

using Vexo::Rate::RateManager;

class RateManagerTest : public gametest::ServiceTest {
protected:
    // Builds the sheet without a scene file. The star row, feedback view, title and submit images
    // hang under the container, so they travel with it when it slides, while the backdrop hangs
    // under the root and stays put.
    RateManager* Sheet() {
        engine::Object* root = engine::Object::Create("Sheet");
        root->AddComponent<engine::RectTransform>();
        auto* m = root->AddComponent<RateManager>();
        m->canvasGroup = root->AddComponent<engine::CanvasGroup>();
        engine::Object* c = engine::Object::Create("container", root);
        m->container = c->AddComponent<engine::RectTransform>();
        engine::Object* row = engine::Object::Create("starRow", c);
        m->starRow = row->AddComponent<engine::RectTransform>();
        // The position in this list is the index OnStarClick takes, so valid clicks are 0 to 4 and
        // index 3 means a rating of four stars.
        for (int i = 0; i < 5; ++i) m->starsOn.push_back(engine::Object::Create("starOn", row));
        m->feedbackObj = engine::Object::Create("feedbackObj", c);
        m->titleObject = engine::Object::Create("titleObject", c);
        m->topPoint = engine::Object::Create("topPoint", c);
        // The star row moves up to this point when the feedback view opens. A height of 300 sets
        // the target clearly apart from the row's start, so the move can be measured.
        m->topPoint->transform().SetPosition({0, 300, 0});
        m->objSubmitGray = engine::Object::Create("gray", c);
        m->objSubmitGreen = engine::Object::Create("green", c);
        engine::Object* back = engine::Object::Create("btnBackdrop", root);
        back->AddComponent<engine::RectTransform>();
        m->btnBackdrop = back->AddComponent<Pylo::Runtime::PyloButton>();
        return m;
    }
    // Steps the world at 60 frames per second. Adding 0.5 rounds to the nearest frame, so 0.3 s
    // gives 18 steps even if the product falls just below 18.
    static void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) engine::World::Get().Step(1.0f / 60);
    }
    static int Lit(RateManager* m) {
        int n = 0;
        for (auto& s : m->starsOn) n += s->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(RateManagerTest, FourStarsAskForFeedbackFiveStartTheReviewAndSlideOut) {
    platform::Platform& phone = StartServices();
    RateManager* m = Sheet();
    Run(0.5);  // the review prepared at start
    ASSERT_TRUE(m->HasPreparedReview());
    m->ShowPopup();
    Run(0.3);
    EXPECT_FLOAT_EQ(m->canvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(m->container->anchoredPosition().y, 0);

    m->OnStarClick(3);
    EXPECT_EQ(Lit(m), 4);
    EXPECT_TRUE(m->showFB);
    EXPECT_TRUE(m->feedbackObj->activeSelf());
    EXPECT_FALSE(m->titleObject->activeSelf());
    EXPECT_TRUE(m->objSubmitGreen->activeSelf());
    Run(0.3);
    EXPECT_NEAR(m->starRow->transform().position().y, 300, 1e-3);
    EXPECT_EQ(phone.review().launches(), 0);

    // A second tap replaces the first rating even with the feedback view open. Five stars use up
    // the prepared review, and since it could be launched the store page stays shut.
    m->OnStarClick(4);
    EXPECT_EQ(Lit(m), 5);
    Run(1);
    EXPECT_EQ(phone.review().launches(), 1);
    EXPECT_FALSE(m->HasPreparedReview());
    EXPECT_FLOAT_EQ(m->canvasGroup->alpha, 0);
    EXPECT_FLOAT_EQ(m->container->anchoredPosition().y, -m->panelHeight);
    EXPECT_TRUE(phone.intents().OpenedUrls().empty());
}

// The taps come 0.1 s and 0.3 s after ShowPopup, and only the second finds the slide-in finished.
TEST_F(RateManagerTest, BackdropClosesTheSheetOnlyOnceItHasSlidIn) {
    StartServices();
    RateManager* m = Sheet();
    m->ShowPopup();
    Run(0.1);
    m->btnBackdrop->onClick.Invoke();
    Run(0.2);
    EXPECT_FLOAT_EQ(m->canvasGroup->alpha, 1) << "a tap during the slide-in does nothing";
    m->btnBackdrop->onClick.Invoke();
    Run(0.3);
    EXPECT_FLOAT_EQ(m->canvasGroup->alpha, 0);
}

TEST_F(RateManagerTest, WithoutAReviewTheStorePageOpensOnceAndNothingIsLaunched) {
    platform::Platform& phone = StartServices(/*offline=*/true);
    RateManager* m = Sheet();
    Run(0.5);
    EXPECT_FALSE(m->HasPreparedReview());
    EXPECT_TRUE(phone.intents().OpenedUrls().empty()) << "the quiet start-up preparation opens nothing";
    m->ShowPopup();
    Run(0.3);
    m->OnStarClick(4);
    Run(2);
    // Asserted rather than expected, because the next line reads entry 0 and an empty list would
    // have none. The two seconds of running before it would also reveal a page opened twice.
    ASSERT_EQ(phone.intents().OpenedUrls().size(), 1u);
    EXPECT_NE(phone.intents().OpenedUrls()[0].find("/store/apps/details?id="), std::string::npos);
    EXPECT_EQ(phone.review().launches(), 0);
}

}  // namespace
