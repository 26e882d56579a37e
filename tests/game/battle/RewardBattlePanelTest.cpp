// The reward track built by code over the shipped battle rewards: the bar
// and frames by win count, locks, claims that pay once, the special reward,
// and the box that opens and brings the track back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/OpenBoxPanel.h"
#include "game/battle/RewardBattleElement.h"
#include "game/battle/RewardBattlePanel.h"
#include "game/core/PyloButton.h"
#include "game/data/UserData.h"
#include "game/rewards/BannerCoin.h"
#include "tests/game/StoreFixture.h"

namespace {

using engine::Object;
using Pylo::Runtime::PyloButton;

// SetUp builds the track and the box panel side by side in one world, with elements taken from the
// shipped catalogue. The widgets take their state from the saved win count and claims when Show is
// called, so tests set the count first and call Show again after changing it.
class RewardTrackTest : public gametest::StoreTest {
protected:
    void SetUp() override {
        LoadCatalogues();
        // Wins and claims live in the preferences, so each test starts with none of either.
        engine::Prefs::UseInMemory();
        // Objects and tweens left by the previous test are dropped before the hooks go in and the
        // new scene is created.
        engine::World::Reset();
        engine::Tweens::Reset();
        engine::InstallEngineHooks();
        auto& w = engine::World::Get();
        w.BeginBatch();
        const gametest::StoreRecords store = gametest::AddStore(cats);
        dm = store.dm;
        user = store.user;

        Object* root = Object::Create("RewardBattlePanel");
        root->AddComponent<engine::RectTransform>();
        track = root->AddComponent<RewardBattlePanel>();
        track->canvasGroup = root->AddComponent<engine::CanvasGroup>();
        // Both panels start transparent; the track becomes visible through Show and the box when a
        // part is won.
        track->canvasGroup->alpha = 0;
        Object* coinObj = Obj("BannerCoin", root);
        track->bannerCoin = coinObj->AddComponent<BannerCoin>();
        track->bannerCoin->tmpCoin = Obj("tmpCoin", coinObj)->AddComponent<engine::Text>();
        // Two tiny bitmaps registered under their own names, so a test can tell a golden frame
        // from a silver one by the sprite's name.
        for (const char* name : {"test/gold", "test/silver"})
            engine::SpriteRegistry::Global().Register(name, [](std::string_view n) -> std::optional<engine::Sprite> {
                return engine::Sprite::FromBitmap(std::string(n), engine::Bitmap(2, 2));
            });
        track->sprFrameGolden = "test/gold";
        track->sprFrameSilver = "test/silver";
        // Sixteen frames with their labels, for levels 0 to 15.
        for (int i = 0; i < 16; ++i) {
            track->imgFrameLevels.push_back(Obj("frame", root)->AddComponent<engine::Image>());
            track->tmpsLevel.push_back(Obj("level", root)->AddComponent<engine::Text>());
        }
        // The elements follow the catalogue's order and number, so tests look them up with Element
        // instead of by position.
        for (const BattleRewardContent& r : cats.battle->rewards) {
            Object* e = Obj("element", root);
            auto* el = e->AddComponent<RewardBattleElement>();
            el->level = r.level;
            el->isNeedAds = r.isNeedAds;
            el->coin = r.coin;
            el->typeReward = r.typeReward;
            el->id = r.id;
            el->rarity = r.rarity;
            el->sprBox = "box/0";
            el->btnClaim = Obj("btnClaim", e)->AddComponent<PyloButton>();
            el->objLock = Obj("objLock", e);
            el->objTick = Obj("objTick", e);
            track->rewardBattleElements.push_back(el);
        }
        track->sliderProgress = Obj("slider", root)->AddComponent<engine::Slider>();
        // The special reward has no element of its own; the panel holds its button, locks and tick
        // directly.
        track->btnClaimSpecial = Obj("btnClaimSpecial", root)->AddComponent<PyloButton>();
        track->objLockSpecial = Obj("objLockSpecial", root);
        track->objLockSpecial1 = Obj("objLockSpecial1", root);
        track->objTichSpecial = Obj("objTichSpecial", root);
        track->objbuttonSpecial1 = Obj("objbuttonSpecial1", root);

        Object* boxRoot = Object::Create("OpenBoxPanel");
        boxRoot->AddComponent<engine::RectTransform>();
        box = boxRoot->AddComponent<OpenBoxPanel>();
        box->canvasGroup = boxRoot->AddComponent<engine::CanvasGroup>();
        box->canvasGroup->alpha = 0;
        box->objUnOpen = Obj("objUnOpen", boxRoot);
        box->objOpened = Obj("objOpened", boxRoot);
        // The claim button sits under the unopened state, so it goes out of sight with it.
        box->btnClaim = Obj("btnClaim", box->objUnOpen.Get())->AddComponent<PyloButton>();
        box->imgBox = Obj("imgBox", boxRoot)->AddComponent<engine::Image>();
        box->imgIcon = Obj("imgIcon", boxRoot)->AddComponent<engine::Image>();
        box->tmpName = Obj("tmpName", boxRoot)->AddComponent<engine::Text>();
        box->_gbFx = Obj("_gbFx", boxRoot);
        // Relies on Obj giving its object a RectTransform, since none is added here.
        box->rectTransformOfBox = Obj("box", boxRoot)->GetComponent<engine::RectTransform>();
        w.EndBatch();
        Frames(2);
    }
    // Level and ad flag together pick out one reward, as a level can have a free and an ad one.
    // Returns null when the catalogue has no such pair, so a changed catalogue shows up as a null
    // element.
    RewardBattleElement* Element(int level, bool ad) {
        for (auto& r : track->rewardBattleElements)
            if (r->level == level && r->isNeedAds == ad) return r.Get();
        return nullptr;
    }

    RewardBattlePanel* track = nullptr;
    OpenBoxPanel* box = nullptr;
};

TEST(RewardTrack, BarFollowsTheWinCount) {
    struct Case { int wins; float bar; };
    // The count is clamped at both ends: -1 gives an empty bar and 99 a full one. 15 wins stop at
    // 0.95, and the sixteenth fills the rest.
    for (auto c : {Case{-1, 0}, Case{0, 0}, Case{1, 0.045f}, Case{8, 0.49f}, Case{15, 0.95f}, Case{16, 1}, Case{99, 1}})
        EXPECT_FLOAT_EQ(RewardBattlePanel::BarFor(c.wins), c.bar) << c.wins;
}

TEST(RewardTrack, BoxNamesUseTheRarityWordAndTheStep) {
    struct Case { int type, rarity; const char* name; };
    // Rarity gives the first word and type the second. An unknown rarity such as 9 leaves just the
    // step, while an unknown type such as 7 leaves the rarity with its trailing space.
    for (auto c : {Case{3, 3, "EPIC ACC"}, Case{0, 4, "LENGENDARY HEAD"}, Case{1, 0, "COMMON EYES"},
                   Case{4, 5, "HERO BODY"}, Case{2, 2, "SUPER RARE MOUTH"}, Case{2, 9, "MOUTH"}, Case{7, 1, "RARE "}})
        EXPECT_EQ(OpenBoxPanel::RewardName(c.type, c.rarity), c.name);
}

TEST_F(RewardTrackTest, NoWinsShowsTheFirstFrameGoldenAndLocksTheRest) {
    track->Show();
    // Asserted first because the names are read through these pointers.
    ASSERT_NE(track->imgFrameLevels[0]->sprite(), nullptr);
    ASSERT_NE(track->imgFrameLevels[1]->sprite(), nullptr);
    EXPECT_EQ(track->imgFrameLevels[0]->sprite()->name, "test/gold");
    EXPECT_EQ(track->imgFrameLevels[1]->sprite()->name, "test/silver");
    EXPECT_FLOAT_EQ(track->sliderProgress->value(), 0);
    // Labels count from 1 while levels count from 0, so frame 15 reads 16.
    EXPECT_EQ(track->tmpsLevel[0]->text, "1");
    EXPECT_EQ(track->tmpsLevel[15]->text, "16");
    for (auto& r : track->rewardBattleElements) {
        // With no wins only level 0 is open: its claim button shows, and higher levels show the
        // lock instead.
        EXPECT_EQ(r->objLock->activeSelf(), r->level > 0) << r->level;
        EXPECT_EQ(r->btnClaim->gameObject()->activeSelf(), r->level == 0) << r->level;
    }
    EXPECT_TRUE(track->objLockSpecial->activeSelf());
    EXPECT_FALSE(track->btnClaimSpecial->gameObject()->activeSelf());
}

TEST_F(RewardTrackTest, FreeAndAdClaimsOfOneLevelAreSeparateAndPayOnce) {
    UserData::SetCountWinBattle(5);
    track->Show();
    RewardBattleElement* free = Element(4, false);
    ASSERT_NE(free, nullptr);
    // The level must pay coins, otherwise the comparison of balances would prove nothing.
    ASSERT_GT(free->coin, 0);
    const float before = user->GetCoin();
    free->btnClaim->onClick.Invoke();
    free->btnClaim->onClick.Invoke();  // a double tap
    // Goes past the button to the payout itself, so the element has to check for an earlier claim
    // there too.
    free->GetReward();                  // a late callback
    EXPECT_FLOAT_EQ(user->GetCoin(), before + free->coin);
    EXPECT_TRUE(UserData::IsClaimBattleReward(4, 0));
    // The second number tells the free claim (0) from the ad claim (1) of the same level.
    EXPECT_FALSE(UserData::IsClaimBattleReward(4, 1));
    EXPECT_TRUE(free->objTick->activeSelf());
    EXPECT_FALSE(free->btnClaim->gameObject()->activeSelf());
    // Without an ad the paid one pays nothing and stays claimable.
    RewardBattleElement* paid = Element(4, true);
    paid->btnClaim->onClick.Invoke();
    EXPECT_FALSE(UserData::IsClaimBattleReward(4, 1));
    EXPECT_TRUE(paid->btnClaim->gameObject()->activeSelf());
    paid->GetReward();  // the video earned
    EXPECT_FLOAT_EQ(user->GetCoin(), before + free->coin + paid->coin);
    EXPECT_TRUE(UserData::IsClaimBattleReward(4, 1));
    // The key is made of the level and the ad flag. It is part of the saved data: under another
    // name, rewards already claimed would look unclaimed.
    EXPECT_EQ(engine::Prefs::Current().GetInt("battle_4_1", 0), 1);
}

TEST_F(RewardTrackTest, ALockedElementCannotBeClaimed) {
    UserData::SetCountWinBattle(2);
    track->Show();
    RewardBattleElement* far = Element(9, false);
    // The button of a locked element is hidden, but its click event is raised directly here, so
    // the refusal has to come from the element's own code.
    far->btnClaim->onClick.Invoke();
    EXPECT_FALSE(UserData::IsClaimBattleReward(9, 0));
}

TEST_F(RewardTrackTest, APartComesInABoxThatOpensAndBringsTheTrackBack) {
    UserData::SetCountWinBattle(3);
    track->Show();
    Seconds(0.3f);
    RewardBattleElement* part = Element(3, false);
    // No coins means the reward is a part, which takes the path through the box.
    ASSERT_EQ(part->coin, 0);
    part->GetReward();
    // The part is unlocked as soon as it is granted, before the box is opened, so the opening is
    // only a show.
    EXPECT_TRUE(user->IsUnlockItem(static_cast<step>(part->typeReward), part->id));
    Seconds(0.3f);
    EXPECT_TRUE(box->IsShowing());
    EXPECT_FALSE(track->IsShowing());
    EXPECT_EQ(box->tmpName->text, OpenBoxPanel::RewardName(part->typeReward, part->rarity));
    EXPECT_TRUE(box->objUnOpen->activeSelf());
    box->btnClaim->onClick.Invoke();
    // Switched off by the first tap, so a second one cannot start the opening again.
    EXPECT_FALSE(box->btnClaim->interactable);
    Seconds(0.8f);  // shaking
    EXPECT_FALSE(box->IsOpened());
    // Together with the 0.8 s above this makes 1.85 s since the tap, enough for the shake and the
    // opening to finish.
    Seconds(0.7f + 0.25f + 0.1f);
    EXPECT_TRUE(box->IsOpened());
    EXPECT_TRUE(box->_gbFx->activeSelf());
    // No further tap is made: the box closes by itself and brings the track back with the reward
    // ticked.
    Seconds(2.3f);
    EXPECT_FALSE(box->IsShowing());
    EXPECT_TRUE(track->IsShowing());
    EXPECT_TRUE(part->objTick->activeSelf());
}

TEST_F(RewardTrackTest, SpecialRewardOpensPastFifteenWinsAndPaysOnce) {
    // The highest count at which the special reward is still locked.
    UserData::SetCountWinBattle(15);
    track->Show();
    EXPECT_FLOAT_EQ(track->sliderProgress->value(), 0.95f);
    EXPECT_TRUE(track->objLockSpecial->activeSelf());
    // Called directly while locked; it must store nothing. The special claim is saved as the free
    // reward of level 16, one past the last frame's level.
    track->ClaimSpecial();
    EXPECT_FALSE(UserData::IsClaimBattleReward(16, 0));

    UserData::SetCountWinBattle(16);
    // The new count reaches the widgets only through another Show.
    track->Show();
    EXPECT_FLOAT_EQ(track->sliderProgress->value(), 1);
    EXPECT_FALSE(track->objLockSpecial->activeSelf());
    EXPECT_TRUE(track->btnClaimSpecial->gameObject()->activeSelf());
    track->ClaimSpecial();
    // The second call stands for a double tap and must leave the claim as it is.
    track->ClaimSpecial();
    EXPECT_TRUE(UserData::IsClaimBattleReward(16, 0));
    EXPECT_TRUE(track->IsClaim);
    // One claim unlocks four parts together, one each for eyes, mouth, body and head.
    EXPECT_TRUE(user->IsUnlockItem(step::eyes, 39));
    EXPECT_TRUE(user->IsUnlockItem(step::mouth, 25));
    EXPECT_TRUE(user->IsUnlockItem(step::body, 25));
    EXPECT_TRUE(user->IsUnlockItem(step::head, 26));
    // Shown once more to check that the claimed state survives a refresh: tick on, button gone,
    // although the win count still qualifies.
    track->Show();
    EXPECT_TRUE(track->objTichSpecial->activeSelf());
    EXPECT_FALSE(track->btnClaimSpecial->gameObject()->activeSelf());
}

}  // namespace
