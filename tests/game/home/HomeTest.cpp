/*
 * Drives the home hub, its mode entries, the reward and unlock panels and the collection popups in
 * a headless scene, then checks visible objects, saved records and the active scene. Tests of the
 * hub call Boot for a scene and BuildHome to wire a hub into it; the CharacterInfo fixture instead
 * sets up placed monsters, a fake map and two popups. Fields are filled before a frame runs, and
 * Frames or Seconds lets start-up, tweens and scene loads finish before the checks. Preferences
 * outlive Boot, so a second Boot acts as coming back to the hub.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/serial/DateTime.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SceneFlow.h"
#include "game/core/ScreenLoading.h"
#include "game/core/UIManager.h"
#include "game/home/ButtonInHome.h"
#include "game/home/HomeController_An.h"
#include "game/core/HomeServices.h"
#include "game/home/ItemCollection.h"
#include "game/home/PopupCharacterInfo.h"
#include "game/home/PopupCharacterInfo_An.h"
#include "game/home/PopupDeleteCharacter.h"
#include "game/rewards/DailyRewardPanel.h"
#include "game/rewards/UnlockModePanel.h"
#include "tests/game/home/HomeFixture.h"

#include "game/core/PyloButton.h"
#include "tests/game/StandIns.h"
using namespace engine;

namespace {

// The home pointer belongs to the scene it was built in. After another Boot, BuildHome has to run
// again before home is used.
class Home : public hometest::HomeTest {
protected:
    // The home hub with two lockable entries, its panels and buttons.
    void BuildHome() {
        Object* root = Obj("Canvas");
        home = root->AddComponent<HomeController_An>();
        home->btnMixMonsterNormal = Btn("btnMixMonsterNormal", root);
        home->btnMixMonsterRandom = Btn("btnMixMonsterRandom", root);
        home->btnMixBeat = Btn("btnMixBeat", root);
        home->btnDailyReward = Btn("btnDailyReward", root);
        home->objNoti = Obj("objNoti", root);
        home->objTutorial = Obj("objTutorial", root);
        home->diymixAnim = home->btnMixMonsterNormal->gameObject();
        // The order here fixes the indexes that Locked takes: 0 is the random mode, 1 is beat
        // mixing.
        for (Pylo::Runtime::PyloButton* b : {home->btnMixMonsterRandom.Get(), home->btnMixBeat.Get()}) {
            auto* bh = b->gameObject()->AddComponent<ButtonInHome>();
            bh->button = b;
            bh->imgFrame = b->gameObject()->AddComponent<Image>();
            home->buttonInHomes.push_back(bh);
        }
        Object* reward = Obj("DailyRewardPanel", root);
        auto* panel = reward->AddComponent<DailyRewardPanel>();
        panel->canvasGroup = reward->AddComponent<CanvasGroup>();
        panel->btnClaim = Btn("btnClaim", reward);
        home->rewardPanel = panel;
        Object* unlock = Obj("UnlockModePanel", root);
        auto* up = unlock->AddComponent<UnlockModePanel>();
        up->canvasGroup = unlock->AddComponent<CanvasGroup>();
        // Hidden up front, so finding it active later proves that a click opened it. The reward
        // panel is not hidden here, so the hub itself has to close it when no reward is due.
        unlock->SetActive(false);
        home->unlockModePanel = up;
        // The hub's start-up decisions are checked right after this frame, so every field above
        // has to be set by now.
        Frames(1);
    }
    // Locked means both that the button refuses input and that its frame is grey; either one
    // missing gives false. The exact comparison with 0.7f relies on the colour being assigned
    // outright, not blended towards that value.
    bool Locked(int i) {
        ButtonInHome* b = home->buttonInHomes[size_t(i)].Get();
        return !b->button->interactable && b->imgFrame->color.r == 0.7f;
    }
    HomeController_An* home = nullptr;
};

TEST_F(Home, FirstVisitLocksEntriesOnlyOnce) {
    Boot();
    BuildHome();
    EXPECT_TRUE(Locked(0) && Locked(1));
    EXPECT_TRUE(home->objTutorial->activeSelf());
    EXPECT_TRUE(home->pulsing());
    // The first visit uses up the flag: it was true on a fresh store and is already cleared after
    // the hub's first frame.
    EXPECT_FALSE(UserData::IsFisrtOpenGame());
    EXPECT_EQ(Application::sleepTimeout(), -1);

    // The flag cleared above survives this Boot, which is why the second hub starts with its
    // entries open and no tutorial.
    Boot();  // back home
    BuildHome();
    EXPECT_FALSE(Locked(0) || Locked(1));
    EXPECT_FALSE(home->objTutorial->activeSelf());
    EXPECT_FALSE(home->pulsing());
    EXPECT_TRUE(home->idlePlaying());
}

TEST_F(Home, DailyRewardOpensByItselfOncePerRun) {
    // Set before the hub is built, because the hub decides during its first frame whether to open
    // the panel.
    UserData::SetCanShowDailyReward(true);
    Boot();
    BuildHome();
    EXPECT_TRUE(home->rewardPanel->gameObject()->activeSelf());
    EXPECT_TRUE(UserData::IsShowingDailyReward);
    EXPECT_TRUE(home->objNoti->activeSelf());

    // IsShowingDailyReward is a static, not part of the scene, so it is still true after this Boot
    // and stands for the same run of the game. The reward is still due, yet the panel must stay
    // closed.
    Boot();
    BuildHome();
    EXPECT_FALSE(home->rewardPanel->gameObject()->activeSelf());
    home->btnDailyReward->onClick.Invoke();  // the button still opens it
    EXPECT_TRUE(home->rewardPanel->gameObject()->activeSelf());
}

// Days 1 to 7 can be claimed. Day 8 hides both the button and the panel even though showing is
// allowed, and day 1 without permission hides them too.
TEST_F(Home, DailyRewardButtonFollowsTheCalendar) {
    struct Case {
        bool canShow;
        int day;
        bool button, panel;
    } cases[] = {{false, 1, false, false}, {true, 1, true, true}, {true, 7, true, true}, {true, 8, false, false}};
    for (const Case& c : cases) {
        // Both resets are needed for each case. The static would otherwise stay true after the day
        // 1 case and keep the panel closed for day 7. The store is replaced first, because the two
        // setters below write into it.
        Prefs::UseInMemory();
        UserData::IsShowingDailyReward = false;
        UserData::SetCanShowDailyReward(c.canShow);
        UserData::SetCurrrentDayReward(c.day);
        Boot();
        BuildHome();
        EXPECT_EQ(home->btnDailyReward->gameObject()->activeSelf(), c.button) << c.canShow << " day " << c.day;
        EXPECT_EQ(home->rewardPanel->gameObject()->activeSelf(), c.panel) << c.canShow << " day " << c.day;
    }
}

TEST_F(Home, BeatMixingNeedsAThirdMonsterOrTheUnlock) {
    StubScene("Mixbeat");
    Boot();
    BuildHome();
    // The two built-in monsters are one short of the three that beat mixing needs, so the click
    // below must bring up the unlock panel.
    ASSERT_EQ(user->GetCharacterSaveData().size(), 2u);
    home->btnMixBeat->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(home->unlockModePanel->gameObject()->activeSelf());
    EXPECT_NE(SceneManager::ActiveSceneName(), "Mixbeat");

    OwnMonsters(3);
    Object* loadingRoot = Obj("ScreenLoading");
    auto* loading = loadingRoot->AddComponent<ScreenLoading>();
    loading->cvGroup = loadingRoot->AddComponent<CanvasGroup>();
    // Half a second keeps the loading screen up through the single frame below, and lets it finish
    // within the one second waited after that.
    loading->loadingDuration = 0.5f;
    Frames(1);
    home->ClickMixBeat();
    Frames(1);
    EXPECT_TRUE(loading->isShowing);  // the stage comes in behind the loading screen
    EXPECT_NE(SceneManager::ActiveSceneName(), "Mixbeat");
    Seconds(1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Mixbeat");
}

TEST_F(Home, AModeThatIsNotBuiltYetKeepsThePlayerHome) {
    Boot();
    BuildHome();
    const std::string here = SceneManager::ActiveSceneName();
    LogCapture log;
    // No StubScene call registers MixMonsterRandom in this test, so the load has to fail. The log
    // capture is opened first to catch the message.
    home->OnMixMonsterRandom();
    Frames(1);
    EXPECT_TRUE(log.Contains(SceneFlow::MissingSceneText("MixMonsterRandom")));
    EXPECT_EQ(SceneManager::ActiveSceneName(), here);
    EXPECT_FALSE(UserData::IsMixRandomMode) << "the mode changes only with the scene";
    // Both an absent key and a stored 0 pass; the failed attempt must not leave any other value
    // behind.
    EXPECT_EQ(PlayerPrefs::GetInt("FirstTime", 0), 0);
}

// ---- collection --------------------------------------------------------------

TEST_F(Home, CollectionListsEveryRecordWithItsMoney) {
    Boot();
    OwnMonsters(3, CharacterState::place);
    Object* root = Obj("PopupCharacterInfo_An");
    auto* popup = root->AddComponent<PopupCharacterInfo_An>();
    popup->canvasGroup = root->AddComponent<CanvasGroup>();
    popup->tfContent = Obj("tfContent", root)->GetComponent<RectTransform>();
    popup->OnShow();
    popup->OnShow();  // shown again: rebuilt, not doubled
    ASSERT_EQ(popup->listItems.size(), 3u);
    // Row 2 is the record OwnMonsters added to the two built-in ones, with money 1234. The label
    // appends three zeros and groups digits with dots, giving 1.234.000.
    EXPECT_EQ(popup->listItems[2]->tmpMoney->text, "$ 1.234.000");
    // The children are counted as well as the list, so rows from the first OnShow must be gone
    // from the scene and not just dropped from listItems.
    EXPECT_EQ(popup->tfContent->gameObject()->children().size(), 3u);
}

// Four records are owned but only three are placed, so rows, placed monsters and saved records can
// be told apart by their counts.
class CharacterInfo : public Home {
protected:
    void SetUp() override {
        Home::SetUp();
        Boot();
        OwnMonsters(4, CharacterState::place);
        auto& all = user->GetCharacterSaveData();
        // Record 0 is left off the map on purpose of the counts below: row i shows record i + 1.
        for (size_t i = 1; i < 4; ++i) {  // three placed monsters on the "map"
            StructCharacterData s;
            s.data = all[i];
            s.goCharacter = Object::Create("Model");
            placed.push_back(s);
        }
        map = gametest::MakeStandIns<gametest::MapStandIns>("MapStandIns");
        // The fake map works on the fixture's own vector, so a delete made through the popup shows
        // up directly in placed.
        map->placed = &placed;
        map->count = 3;
        Object* ui = Object::Create("UIManager");
        auto* mgr = ui->AddComponent<UIManager>();
        Object* a = Obj("PopupCharacterInfo", ui);
        info = a->AddComponent<PopupCharacterInfo>();
        info->canvasGroup = a->AddComponent<CanvasGroup>();
        info->tfContent = Obj("tfContent", a)->GetComponent<RectTransform>();
        info->goHand = Obj("goHand", a);
        info->goHandSelect = Obj("goHandSelect", a);
        info->goHandDelete = Obj("goHandDelete", a);
        info->goTmpDelete = Obj("goTmpDelete", a);
        info->goTmpEmpty = Obj("goTmpEmpty", a);
        Object* b = Obj("PopupDeleteCharacter", ui);
        ask = b->AddComponent<PopupDeleteCharacter>();
        ask->canvasGroup = b->AddComponent<CanvasGroup>();
        mgr->arrPopups = {info, ask};
        Frames(1);
        info->OnShow();
    }
    void TearDown() override {
        Home::TearDown();
    }
    // Looks the row up afresh on each call. After a delete the later rows move up, so Row(0) may
    // be a different monster than before; the index is not checked.
    ItemCollection* Row(size_t i) { return info->listItems[i].Get(); }
    std::vector<StructCharacterData> placed;
    gametest::MapStandIns* map = nullptr;
    PopupCharacterInfo* info = nullptr;
    PopupDeleteCharacter* ask = nullptr;
};

TEST_F(CharacterInfo, SelectingTogglesAndTeachesTheDeleteOnce) {
    ASSERT_EQ(info->listItems.size(), 3u);
    // Showing the popup switches map input off, and OnHide further down has to switch it back on.
    EXPECT_FALSE(map->input);
    EXPECT_TRUE(info->goHand->activeSelf());
    Row(0)->OnSelectItemClick();
    EXPECT_TRUE(info->goHandDelete->activeSelf());
    EXPECT_FALSE(info->goHandSelect->activeSelf());
    // Selecting a row is enough to mark the lesson as done; nothing has been deleted yet.
    EXPECT_TRUE(user->GetTutorial(EventID::TutorialDelete));
    // The delete button is checked only after 0.4 seconds, which gives its animation time to
    // finish.
    Seconds(0.4f);
    EXPECT_TRUE(Row(0)->btnDelete->gameObject()->activeSelf());
    Row(0)->OnSelectItemClick();  // the same row again: nothing selected
    Seconds(0.4f);
    EXPECT_FALSE(info->currentItem);
    EXPECT_FALSE(Row(0)->btnDelete->gameObject()->activeSelf());
    info->OnHide();
    EXPECT_TRUE(map->input);
    info->OnShow();
    EXPECT_FALSE(info->goHand->activeSelf());  // taught for good
}

// The confirmed monster goes, even when a quick tap moved the selection to
// another row while the question was closing.
TEST_F(CharacterInfo, ConfirmedDeleteRemovesTheAskedMonsterNotTheSelection) {
    // Taken before the delete, as placed[0] will be erased. Holding the shared pointer also keeps
    // the data alive, so its address cannot be reused and the comparison at the end stays
    // meaningful.
    auto target = placed[0].data.characterData;
    Object* model = placed[0].goCharacter.Get();
    // The Ref turns false once the object is destroyed, whereas the plain pointer would dangle and
    // could not be tested.
    Ref<Object> modelRef = model;
    Row(0)->OnSelectItemClick();
    Seconds(0.4f);
    Row(0)->OnButtonDeleteClick();
    EXPECT_TRUE(ask->hasPending());
    Row(1)->OnSelectItemClick();  // the quick second tap
    // Remembered by pointer because this row moves from index 1 to index 0 once the first is
    // deleted.
    ItemCollection* second = Row(1);
    ask->OnYesBtnClick();
    // The first yes uses up the pending question. If the second still acted, another monster would
    // go and the count of two below would fail.
    ask->OnYesBtnClick();  // and a double tap on yes
    Frames(1);
    ASSERT_EQ(info->listItems.size(), 2u);
    EXPECT_EQ(info->listItems[0].Get(), second);
    EXPECT_EQ(info->currentItem.Get(), second);
    EXPECT_FALSE(modelRef);
    EXPECT_EQ(placed.size(), 2u);
    EXPECT_EQ(map->count, 2);
    auto& all = user->GetCharacterSaveData();
    EXPECT_EQ(all.size(), 3u);
    for (auto& c : all) EXPECT_NE(c.characterData, target);
}

// The list says why it is empty: when nobody is placed, and once the last
// placed monster has been deleted.
TEST_F(CharacterInfo, AnEmptyListSaysSo) {
    EXPECT_FALSE(info->goTmpEmpty->activeSelf());
    // Each pass deletes the first row, so the loop ends after three. The empty text must stay
    // hidden for two passes and appear on the third.
    while (!info->listItems.empty()) {
        Row(0)->OnSelectItemClick();
        Row(0)->OnButtonDeleteClick();
        ask->OnYesBtnClick();
        Frames(1);
        EXPECT_EQ(info->goTmpEmpty->activeSelf(), info->listItems.empty());
    }
    // Reopening checks the other path: the text must also be right when the popup is built with
    // nobody placed, not only after a delete.
    info->OnHide();
    info->OnShow();
    EXPECT_TRUE(info->goTmpEmpty->activeSelf());
}

TEST_F(CharacterInfo, AnsweringNoKeepsEverything) {
    Row(2)->OnSelectItemClick();
    Row(2)->OnButtonDeleteClick();
    ask->OnNoBtnClick();
    ask->OnYesBtnClick();  // a late yes after no deletes nothing
    Frames(1);
    // A delete touches three places, the rows, the map's list and the save, so all three are
    // checked. The save has one more, the monster that was never placed.
    EXPECT_EQ(info->listItems.size(), 3u);
    EXPECT_EQ(placed.size(), 3u);
    EXPECT_EQ(user->GetCharacterSaveData().size(), 4u);
}

}  // namespace
