/*
 * Plays the two-monster build flow from empty slots to the stored cards, then checks the clip and
 * price functions behind the result screen. The scene tests boot through BootBattle or
 * RunWithClips, press buttons on screenBattle, and read the outcome from battle, resultBattle and
 * the card collection. Time passes only through Run, so each wait must outlast the camera move,
 * step change or intro it stands for. Slot 2 is built before slot 1, yet slot 1's card is stored
 * first. The last two tests call static functions and need no scene.
 */
#include <set>

#include "engine/core/Log.h"
#include "game/data/MoneyText.h"
#include "game/rewards/ScreenComplete.h"
#include "tests/game/battle/MonsterBattleFixture.h"

using namespace engine;

namespace battletest {
namespace {

// One item index per build step. The two rows differ at every step, so cards stored in the wrong
// order fail on each of them.
constexpr std::array<int, 6> kSlot1Picks{2, 3, 4, 1, 3, 2};
constexpr std::array<int, 6> kSlot2Picks{1, 2, 1, 2, 1, 0};

TEST_F(MonsterBattleTest, TwoSlotsStoreTwoCardsSlotOneFirstEachWorthItsSettledTag) {
    BootBattle();
    // The size before the run is also the index of the first new card: slot 1 lands at before,
    // slot 2 at before + 1.
    const size_t before = Collection();
    // 0 stands for the overview, with no slot open.
    EXPECT_EQ(screenBattle->currentMonsterIndex, 0);
    EXPECT_NEAR(cam->orthographicSize, ScreenInGame_MonsterBattleMode::kOverviewSize, 1e-4);

    BuildSlot(2, kSlot2Picks);
    // The camera stands over slot 2's pad, 1.5 below it, zoomed in.
    EXPECT_NEAR(cam->orthographicSize, ScreenInGame_MonsterBattleMode::kSlotSize, 1e-3);
    EXPECT_NEAR(cam->transform().position().x, 2, 1e-3);
    EXPECT_NEAR(cam->transform().position().y, 0.5f, 1e-3);
    EXPECT_FALSE(screenBattle->btnAddSlot2->gameObject()->activeSelf());
    // The first monster's last step offers back, not done.
    EXPECT_TRUE(screenBattle->btnBack->gameObject()->activeSelf());
    EXPECT_FALSE(screenBattle->btnHome->gameObject()->activeSelf());
    EXPECT_FALSE(screenBattle->tfBtnDone->activeSelf());

    // Back leaves the finished first monster in its slot and returns to the overview, where the
    // other pad is still offered.
    screenBattle->OnButtonBackClick();
    Run(1.2);
    EXPECT_NEAR(cam->orthographicSize, ScreenInGame_MonsterBattleMode::kOverviewSize, 1e-3);
    EXPECT_TRUE(screenBattle->btnHome->gameObject()->activeSelf());
    EXPECT_TRUE(screenBattle->btnAddSlot1->gameObject()->activeSelf());
    EXPECT_EQ(Collection(), before) << "nothing is stored before the second monster is done";

    BuildSlot(1, kSlot1Picks);
    EXPECT_TRUE(screenBattle->tfBtnDone->activeSelf()) << "the second monster's last step offers done";
    screenBattle->OnButtonDoneClick();
    // One second is short of the 1.5 s delay and two seconds are past it, so the two waits bracket
    // the moment the cards are stored.
    Run(1.0);
    EXPECT_EQ(Collection(), before) << "the intro starts 1.5 s after done";
    Run(1.0);
    ASSERT_EQ(Collection(), before + 2);
    // The prices roll before they settle, and the tags are compared only once the rolling has
    // stopped.
    Run(0.6 + ScreenComplete_MonsterBattleMode::kRollSeconds);
    EXPECT_FALSE(resultBattle->IsRolling());

    const auto& cards = user->GetCharacterSaveData();
    const CharacterSaveData& first = cards[before];
    const CharacterSaveData& second = cards[before + 1];
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(first.characterData->datas[s].index, kSlot1Picks[s]) << "slot 1 is stored first, step " << s;
        EXPECT_EQ(second.characterData->datas[s].index, kSlot2Picks[s]) << "step " << s;
    }
    // Each card's money is its tag's settled price (money counts thousands),
    // so the collection's money text shows the same amount.
    const Text* tags[] = {resultBattle->moneySlot1Tmp.Get(), resultBattle->moneySlot2Tmp.Get()};
    const int prices[] = {resultBattle->priceSlot1, resultBattle->priceSlot2};
    for (int k = 0; k < 2; ++k) {
        const CharacterSaveData& card = cards[before + k];
        EXPECT_EQ(tags[k]->text, ScreenComplete_MonsterBattleMode::PriceText(prices[k]));
        // A price of 123,456,000 is kept as 123,456. The cast comes before the multiplication
        // because the product is beyond 16,777,216, the point up to which a float holds every
        // whole number.
        EXPECT_EQ(static_cast<double>(card.money) * 1000, prices[k]);
        EXPECT_EQ(card.characterState, CharacterState::card);
    }
    EXPECT_EQ(battle->monstersStored(), 2);
}

TEST_F(MonsterBattleTest, OnlyAnUnbuiltSlotOpensAndOnlyFromTheOverview) {
    BootBattle();
    // Both pads in the same frame: the first opens, the second is refused.
    screenBattle->OnClickSlot(1);
    screenBattle->OnClickSlot(2);
    Run(1.2);
    EXPECT_EQ(screenBattle->currentMonsterIndex, 1);
    EXPECT_TRUE(battle->charSlot1);
    EXPECT_FALSE(battle->charSlot2);
    EXPECT_TRUE(screenBattle->btnAddSlot2->gameObject()->activeSelf()) << "the other slot waits for the overview";
    // Slots are numbered 1 and 2. OnInit is also called directly, past the screen's own check, and
    // must leave the current monster as it is.
    for (int bad : {0, 3, -1}) {
        EXPECT_FALSE(screenBattle->CanChooseSlot(bad)) << bad;
        battle->OnInit(bad);
    }
    // A second monster for a slot that has one is never made.
    Ref<CharacterController> one = battle->charSlot1;
    battle->OnInit(1);
    EXPECT_EQ(battle->charSlot1.Get(), one.Get());
    EXPECT_EQ(battle->currentCharacter.Get(), one.Get());

    // Back only from the first monster's last step, then only slot 2 is offered.
    for (int i = 0; i < 6; ++i) {
        Item(screen->index, 1)->OnButtonSelectClick();
        Run(0.6);
        if (i < 5) {
            screen->OnButtonNextClick();
            Run(0.7);
        }
    }
    screenBattle->OnButtonBackClick();
    Run(1.2);
    EXPECT_FALSE(screenBattle->CanChooseSlot(1));
    EXPECT_TRUE(screenBattle->CanChooseSlot(2));
    screenBattle->OnClickSlot(1);
    EXPECT_EQ(screenBattle->currentMonsterIndex, 1) << "a built slot does not open again";
    screenBattle->OnClickSlot(2);
    Run(1.2);
    EXPECT_EQ(screenBattle->currentMonsterIndex, 2);
    EXPECT_TRUE(battle->charSlot2);
    // Slot 1 is refused because it is built, and both are refused because the overview has been
    // left.
    EXPECT_FALSE(screenBattle->CanChooseSlot(1));
    EXPECT_FALSE(screenBattle->CanChooseSlot(2));
}

TEST_F(MonsterBattleTest, DoneTwiceOrTheEndingTwiceStoresThePairOnce) {
    BootBattle();
    LogCapture log;
    const size_t before = Collection();
    BuildPair(kSlot1Picks, kSlot2Picks);
    // BuildPair has already pressed done, so this second press falls inside the 1.5 s wait.
    screenBattle->OnButtonDoneClick();  // pressed again before the intro
    Run(2.0);
    // The cards are stored by now; this goes straight to the manager, so the manager itself has to
    // refuse a second pair.
    battle->OnMakeCompletedMonster();   // and the ending asked for once more
    Run(1.0);
    EXPECT_EQ(Collection(), before + 2);
    EXPECT_EQ(battle->monstersStored(), 2);
    EXPECT_TRUE(log.Contains("Done pressed again after both monsters: ignored"));
}

TEST_F(MonsterBattleTest, WithoutIntroClipsTheRunEndsWithNoIntro) {
    // The helper also checks that both cards are stored, so a missing clip must not stop the run.
    RunWithClips(0, kSlot1Picks, kSlot2Picks);
    EXPECT_EQ(resultBattle->introClip, nullptr);
}

TEST_F(MonsterBattleTest, WithOneIntroClipItPlaysEveryTime) {
    RunWithClips(1, kSlot1Picks, kSlot2Picks);
    EXPECT_EQ(resultBattle->introClip, resultBattle->videoIntros[0]);
    // With a single clip the rule against repeating the last one has to give way, or nothing could
    // play.
    resultBattle->RandomVideoIntro();
    EXPECT_EQ(resultBattle->introClip, resultBattle->videoIntros[0]);
}

TEST(IntroDraw, AnotherClipWhenThereAreTwoOrMoreTheOnlyOneOtherwise) {
    struct Case {
        int count, last;
        std::set<int> allowed;
    };
    // No clips gives -1. A last index outside the list, such as 3 with one clip, still gives 0,
    // and with three clips after index 2 either of the others may come.
    const Case cases[] = {{0, 0, {-1}}, {1, 0, {0}}, {1, 3, {0}}, {2, 0, {1}}, {2, 1, {0}}, {3, 2, {0, 1}}};
    // The choice is random, so it is drawn repeatedly to give a wrong index the chance to show up.
    for (const Case& c : cases)
        for (int draw = 0; draw < 20; ++draw)
            EXPECT_TRUE(c.allowed.count(ScreenComplete::NextIntroIndex(c.count, c.last)))
                << c.count << " clips after " << c.last;
}

TEST(PriceTag, TextsAndSettledPrices) {
    const std::pair<int, const char*> texts[] = {{123456789, "$123,456,789"}, {100000000, "$100,000,000"},
                                                 {999999000, "$999,999,000"}, {1000, "$1,000"},
                                                 {999, "$999"},               {0, "$0"}};
    for (const auto& [price, text] : texts) EXPECT_EQ(ScreenComplete_MonsterBattleMode::PriceText(price), text);
    for (int i = 0; i < 500; ++i) {
        const int p = ScreenComplete_MonsterBattleMode::DrawPrice();
        // The range is half open: kPriceMin can be drawn, kPriceEnd cannot.
        EXPECT_GE(p, ScreenComplete_MonsterBattleMode::kPriceMin);
        EXPECT_LT(p, ScreenComplete_MonsterBattleMode::kPriceEnd);
        // Whole thousands only, so dividing by 1000 for the card's money loses nothing.
        EXPECT_EQ(p % 1000, 0);
        // The card's money text shows the same amount as the tag.
        const float money = ScreenComplete_MonsterBattleMode::MoneyOfPrice(p);
        EXPECT_EQ(static_cast<long long>(money) * 1000, p);
        // A price shown while rolling keeps to the same range but need not be a whole thousand, as
        // it is not stored.
        const int r = ScreenComplete_MonsterBattleMode::DrawRollingPrice();
        EXPECT_GE(r, ScreenComplete_MonsterBattleMode::kPriceMin);
        EXPECT_LT(r, ScreenComplete_MonsterBattleMode::kPriceEnd);
    }
    // The collection writes dots and a space after the sign where the tag writes commas.
    EXPECT_EQ(MoneyText(ScreenComplete_MonsterBattleMode::MoneyOfPrice(123456000)), "$ 123.456.000");
}

}  // namespace
}  // namespace battletest
