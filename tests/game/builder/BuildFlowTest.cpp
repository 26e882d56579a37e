/*
 * Plays monster builds through the picker items, step panels, game manager and result screen, then
 * checks the monster, the stored cards and what the screens show. Each test calls Boot before
 * touching the scene, because the fixture's scene pointers are null until then. Clicks go straight
 * to the handlers, and Run then moves time on so that panel changes, moves and the delayed result
 * can finish before anything is read. PickAndGo acts on the step the screen is at, so the order of
 * picks is the order of steps.
 */
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/builder/BuildFlowFixture.h"

using namespace engine;

namespace flowtest {
namespace {

// One scale stands for all three axes, and the z position is not compared. On a null monster
// ASSERT_NE leaves this helper alone, so the calling test carries on with its next line.
void ExpectPlaced(CharacterController* c, Vec3 pos, float scale, const char* when) {
    ASSERT_NE(c, nullptr) << when;
    const Vec3 p = c->transform().localPosition(), s = c->transform().localScale();
    EXPECT_NEAR(p.x, pos.x, 1e-3) << when;
    EXPECT_NEAR(p.y, pos.y, 1e-3) << when;
    EXPECT_NEAR(s.x, scale, 1e-3) << when;
    EXPECT_NEAR(s.y, scale, 1e-3) << when;
    EXPECT_NEAR(s.z, scale, 1e-3) << when;
}

TEST_F(BuildFlowTest, PlacementsFollowTheStepsAndPlayAgainStartsOver) {
    Boot(false);
    ExpectPlaced(gm->character.Get(), {0, -0.3f, 0}, 0.7f, "game start");
    // Four picks take the index from 0 to 4, and the wait at the end of PickAndGo lets the move
    // finish before the placement is read.
    for (int i = 0; i < 4; ++i) PickAndGo(1);
    // The body step moved the monster up and shrank it; its panel takes touches again.
    ExpectPlaced(gm->character.Get(), {0, 1.2f, 0}, 0.45f, "body step");
    EXPECT_TRUE(Step(4)->canvasGroup->interactable);
    EXPECT_TRUE(Step(4)->canvasGroup->blocksRaycasts);
    PickAndGo(1);
    ASSERT_EQ(screen->index, 5);
    EXPECT_TRUE(screen->_isInStepDance);

    // A Ref turns false once its object is destroyed, which a raw pointer kept across PlayAgain
    // could not show.
    Ref<CharacterController> old = gm->character;
    gm->PlayAgain();
    Run(0.1);
    EXPECT_FALSE(old) << "the old monster is gone";
    ExpectPlaced(gm->character.Get(), {0, -0.3f, 0}, 0.7f, "play again in the dance step");
    EXPECT_EQ(screen->index, 0);
    EXPECT_FALSE(screen->_isInStepDance);
    EXPECT_EQ(Part(step::head)->index, 0) << "a new, empty monster";

    // The random mode's placements, and nothing at all without a monster.
    UserData::IsMixRandomMode = true;
    // Boot made the ordinary screen, so the flag by itself has to select these placements. This
    // one is checked with no Run in between, so it must apply at once, while the dance placement
    // below gets 0.6 s and reports its end through the callback.
    gm->ChangeSizeCharacterInStartGame();
    ExpectPlaced(gm->character.Get(), {0, -1.1f, 0}, 0.5f, "random start");
    bool done = false;
    gm->ChangeCharacterPostionDance([&] { done = true; });
    Run(0.6);
    EXPECT_TRUE(done);
    ExpectPlaced(gm->character.Get(), {0, 1.7f, 0}, 0.4f, "random dance");
    UserData::IsMixRandomMode = false;
    Destroy(gm->character->gameObject());
    Run(0.05);
    bool called = false;
    // Without a monster the callback is dropped, not called early, so a caller cannot rely on it
    // to continue the flow.
    gm->ChangeCharacterPostion([&] { called = true; });
    gm->ChangeSizeCharacterInStartGame();
    Run(0.6);
    EXPECT_FALSE(called);
}

TEST_F(BuildFlowTest, WinStoresOneCardWithThePicksAndASecondDoneChangesNothing) {
    Boot();
    ASSERT_EQ(Collection(), 2u) << "the two built-in monsters";
    // Neighbouring steps get different picks, so a record shifted by one part would fail the
    // comparison below.
    const std::array<int, 6> picks{2, 3, 4, 1, 3, 2};
    for (int i = 0; i < 5; ++i) PickAndGo(picks[i]);
    // The last step is played by hand instead of with PickAndGo, which leaves room to look at the
    // done button between the pick and the press.
    Item(5, picks[5])->OnButtonSelectClick();
    Run(0.6);
    EXPECT_TRUE(screen->tfBtnDone->activeSelf()) << "the last step offers done";
    screen->OnButtonDoneClick();
    screen->OnButtonDoneClick();  // a quick second press
    gm->OnWin();                  // and any other repeat
    Run(1.0);
    // This press comes after the result has replaced the build screen, so the win must stay taken
    // beyond the change of screens.
    screen->OnButtonDoneClick();
    Run(0.5);
    ASSERT_EQ(Collection(), 3u) << "the win is taken once";
    EXPECT_EQ(gm->winsStored(), 1);
    EXPECT_TRUE(result->isShowing);
    EXPECT_FALSE(screen->isShowing);
    EXPECT_TRUE(UserData::CanShowDailyReward());

    const CharacterSaveData& card = user->GetCharacterSaveData().back();
    EXPECT_EQ(card.characterState, CharacterState::card);
    EXPECT_EQ(card.worldPos, (Vec3{0, 0, 0}));
    ASSERT_EQ(card.characterData->datas.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        const PartData& p = card.characterData->datas[k];
        EXPECT_EQ(p.part, static_cast<step>(k)) << "parts in build order";
        EXPECT_EQ(p.index, picks[k]) << "part " << k;
        // RecordingPart places itself at 0.1 times its part number, so part 3 must be stored at x
        // 0.3. This shows that the position comes from the part on the monster and not just from
        // the pick.
        EXPECT_NEAR(p.localPos.x, 0.1f * k, 1e-5) << "part " << k;
        EXPECT_NEAR(p.localPos.y, 0.5f, 1e-5) << "part " << k;
    }
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Part(static_cast<step>(k))->dones, 1) << "each part frozen once";

    // Stored: a fresh load of the record holds the same third card.
    dm->SaveAllData();
    auto reloaded = dm->LoadData<DataSaveUser>("DataUser");
    ASSERT_TRUE(reloaded);
    ASSERT_EQ(reloaded->ListCharacterParty.size(), 3u);
    // Entry 1 is the eyes, whose pick was 3.
    EXPECT_EQ(reloaded->ListCharacterParty.back().characterData->datas[1].index, 3);

    // Replay starts a new game, whose win is taken again.
    gm->PlayAgain();
    Run(0.2);
    Build({1, 1, 1, 1, 1, 0});
    EXPECT_EQ(Collection(), 4u);
}

// Backgrounds are drawn without repeats until all three are used, so three wins must give three
// different values whatever the random order. The collection ends at 6: two built-in monsters plus
// four wins.
TEST_F(BuildFlowTest, ThreeWinsDrawEachBackgroundOnceThenTheBagRefills) {
    Boot(false);
    std::set<int> drawn;
    for (int win = 0; win < 4; ++win) {
        Build({0, 1, 1, 1, 0, 0});
        // The fourth draw comes from the refilled bag and may equal any earlier one, so it stays
        // out of the set and is checked only against the background shown.
        if (win < 3) drawn.insert(gm->_ranBG);
        // Stays at -1 when no background is active, which cannot match a drawn index.
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (result->objBgs[i]->activeSelf()) shown = i;
        EXPECT_EQ(shown, gm->_ranBG) << "win " << win;
        gm->PlayAgain();
        Run(0.2);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Collection(), 6u);
}

// Tests both sides of the price of 50: a balance of 50 unlocks and leaves 0, while 49 keeps the
// lock and the coins and opens the notification.
TEST_F(BuildFlowTest, CoinUnlockPaysExactlyTheBalanceOrShowsTheNotification) {
    struct Case {
        float coins;
        bool unlocks;
    };
    for (Case c : {Case{50, true}, Case{49, false}}) {
        SCOPED_TRACE(c.coins);
        Boot(false);
        PickAndGo(1);  // on to the eyes
        // UpdateCoin takes a change, not a new balance, so the difference brings the purse to
        // exactly the case's amount whatever the store started with.
        user->UpdateCoin(c.coins - user->GetCoin());
        ItemIcon* item = Item(1, 5);  // eyes 5: 50 coins
        ASSERT_EQ(item->content.method, UnlockMethod::Coin);
        ASSERT_TRUE(item->IsLocked());
        item->OnButtonLockClick();
        Run(0.4);
        EXPECT_EQ(!item->IsLocked(), c.unlocks);
        EXPECT_FLOAT_EQ(user->GetCoin(), c.unlocks ? 0 : c.coins);
        EXPECT_EQ(item->isSelected, c.unlocks) << "an unlock selects the item";
        EXPECT_EQ(Part(step::eyes)->index, c.unlocks ? 5 : 0) << "and puts it on the monster";
        EXPECT_EQ(item->goLock->activeSelf(), !c.unlocks);
        // The notification is closed at a y scale of 0 and open at 1. Boot leaves it closed, so 1
        // means that this click opened it.
        EXPECT_NEAR(screen->tfNotification->transform().localScale().y, c.unlocks ? 0 : 1, 1e-3);
        // Gives the second case a new scene. The SetUp after the last case also leaves something
        // for the test framework's own TearDown to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(BuildFlowTest, RewardedUnlockOnlyWhenTheAdIsWatched) {
    Boot();
    PickAndGo(1);
    ItemIcon* item = Item(1, 4);  // eyes 4: a rewarded ad
    ASSERT_EQ(item->content.method, UnlockMethod::Ads);
    ASSERT_TRUE(item->IsLocked());
    // The wait is derived from inter_ad_capping_time, so it still outlasts that limit if the value
    // changes.
    Run(rc->inter_ad_capping_time + 1);
    item->OnButtonLockClick();
    Run(0.1);
    player().AdClose();  // left early
    Run(1);
    EXPECT_TRUE(item->IsLocked());
    EXPECT_FALSE(item->isSelected);

    Run(1);
    // The same item and the same click as before, so the reward is what makes the difference.
    item->OnButtonLockClick();
    Run(0.1);
    player().AdReward();
    Run(1);
    EXPECT_FALSE(item->IsLocked());
    EXPECT_TRUE(item->isSelected);
    EXPECT_EQ(Part(step::eyes)->index, 4);
    EXPECT_TRUE(user->IsUnlockItem(step::eyes, 4)) << "saved with the record";
}

TEST_F(BuildFlowTest, PickerItemsShowTheirLockAndChoiceRules) {
    Boot(false);
    // Locked reward entries stay out of the picker; the empty eyes send 999.
    int hiddenRewards = 0;
    for (auto& r : Step(1)->itemIcons)
        if (r->content.method == UnlockMethod::Reward && r->IsLocked()) {
            EXPECT_FALSE(r->gameObject()->activeSelf());
            ++hiddenRewards;
        }
    // Without this the loop would also pass if the catalogue had no locked reward entry at all.
    EXPECT_GT(hiddenRewards, 0);
    EXPECT_EQ(Item(1, 0)->ChoiceIndex(), PartData::kNone);
    EXPECT_TRUE(Item(1, 0)->goBGEmpty->activeSelf());
    // Bodies and dances carry no item picture and are still real choices.
    EXPECT_EQ(Item(4, 3)->ChoiceIndex(), 3);
    EXPECT_EQ(Item(5, 2)->ChoiceIndex(), 2);

    // The first pick of an install is ad-free and clears the first-visit flag.
    EXPECT_TRUE(UserData::IsFirstOpenMixMonster());
    Item(0, 1)->OnButtonSelectClick();
    EXPECT_FALSE(UserData::IsFirstOpenMixMonster());
    // The fixture assigns no btnReplay, so a null one is accepted.
    EXPECT_TRUE(screen->btnReplay == nullptr || screen->btnReplay->interactable);
    EXPECT_TRUE(screen->pointer2->activeSelf());
    // Switching moves the mark; tapping the chosen one again changes nothing.
    Item(0, 2)->OnButtonSelectClick();
    EXPECT_FALSE(Item(0, 1)->isSelected);
    EXPECT_TRUE(Item(0, 2)->isSelected);
    EXPECT_EQ(Part(step::head)->index, 2);
    Item(0, 2)->OnButtonSelectClick();
    EXPECT_TRUE(Item(0, 2)->isSelected);

    // A second initialisation keeps the same items.
    std::vector<ItemIcon*> before;
    // Keeps the addresses, because a rebuilt list of the same length would pass a comparison of
    // sizes alone.
    for (auto& r : Step(2)->itemIcons) before.push_back(r.Get());
    Step(2)->Init();
    ASSERT_EQ(before.size(), Step(2)->itemIcons.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], Step(2)->itemIcons[i].Get());
}

}  // namespace
}  // namespace flowtest
