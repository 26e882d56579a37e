// An ad reward of the battle track with the simulated ad network: the
// network may report the reward a moment after the video closes, and a tap
// on the element meanwhile asks for no second video; a video left early
// pays nothing and the element can be claimed again.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "game/battle/RewardBattleElement.h"
#include "game/core/PyloButton.h"
#include "game/data/UserData.h"
#include "tests/game/ads/ServiceFixture.h"

namespace {

class RewardBattleElementTest : public gametest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        engine::Prefs::UseInMemory();
        sim.rewardAfterCloseRate = 1;  // every reward comes after the close
        sim.lateRewardMax = 1;
        StartServices();
        ReadyAds();
        UserData::SetCountWinBattle(3);
        engine::Object* o = engine::Object::Create("RewardBattleElement");
        element = o->AddComponent<RewardBattleElement>();
        element->level = 2;
        element->isNeedAds = true;
        element->coin = 50;
        button = engine::Object::Create("btnClaim", o)->AddComponent<Pylo::Runtime::PyloButton>();
        element->btnClaim = button;
        Run(0.1);
    }
    bool AdShowing() { return phone().adScreen().FullScreen().has_value(); }

    RewardBattleElement* element = nullptr;
    Pylo::Runtime::PyloButton* button = nullptr;
};

TEST_F(RewardBattleElementTest, ATapWhileTheRewardIsOnItsWayAsksForNoSecondVideo) {
    button->onClick.Invoke();
    Run(0.2);
    ASSERT_TRUE(AdShowing());
    const int shows = Count("ads_reward_show");
    player().AdReward();
    // The reward is reported later; the track is still under the player's finger.
    for (int i = 0; i < 12 && !element->IsClaimed(); ++i) {
        button->onClick.Invoke();
        Run(0.1);
        EXPECT_FALSE(AdShowing());
    }
    Run(1.5);
    EXPECT_TRUE(element->IsClaimed());
    EXPECT_EQ(Count("ads_reward_show"), shows);
}

TEST_F(RewardBattleElementTest, AVideoLeftEarlyPaysNothingAndCanBeAskedForAgain) {
    button->onClick.Invoke();
    Run(0.2);
    ASSERT_TRUE(AdShowing());
    player().AdClose();
    Run(ads->rewardGraceAfterClose + 1.5);
    EXPECT_FALSE(element->IsClaimed());
    button->onClick.Invoke();
    Run(0.2);
    EXPECT_TRUE(AdShowing());
    player().AdReward();
    Run(1.5);
    EXPECT_TRUE(element->IsClaimed());
}

}  // namespace
