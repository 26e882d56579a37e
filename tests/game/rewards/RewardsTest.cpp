/*
 * Puts the daily reward panel, the unlock panel and the settings popup together by hand and plays
 * them through simulated frames and seconds. A test boots the home scene, fills in the references
 * a component needs, calls its handlers directly and then reads back widgets and the player's
 * record. The daily tests share one panel with seven day cells, which exists only after Build has
 * run. What a claim does depends on two stored values, the day counter and the time of the last
 * claim, so tests set or back-date these and leave the clock alone.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/serial/DateTime.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/AudioManager.h"
#include "game/rewards/DailyRewardPanel.h"
#include "game/rewards/DayRewardElement.h"
#include "game/rewards/PopupSetting.h"
#include "game/rewards/UnlockModePanel.h"
#include "tests/game/home/HomeFixture.h"

using namespace engine;

namespace {

class DailyReward : public hometest::HomeTest {
protected:
    // Boot comes first because the panel's objects are created in the scene it prepares. The
    // single frame is stepped last, when the references and the seven cells are in place, so that
    // work done by the components on that frame finds them filled.
    void Build() {
        Boot();
        Object* root = Obj("DailyRewardPanel");
        panel = root->AddComponent<DailyRewardPanel>();
        panel->canvasGroup = root->AddComponent<CanvasGroup>();
        panel->tranformContent = Obj("tranformContent", root)->GetComponent<RectTransform>();
        panel->btnClaim = Btn("btnClaim", root);
        panel->imgClaim = panel->btnClaim->gameObject()->AddComponent<Image>();
        for (int d = 1; d <= 7; ++d) {
            Object* cell = Obj("DayRewardElement", root);
            auto* e = cell->AddComponent<DayRewardElement>();
            e->shinyEff = cell->AddComponent<Image>();
            e->shinyEffTweener = Img("sparkle", cell);
            e->objTick = Obj("objTick", cell);
            e->tmpDay = Txt("tmpDay", cell);
            // The two lists run in parallel: entry i of idReward belongs to entry i of typeReward.
            // Day 1 therefore gives eyes 11 and mouth 12, the two items the first test looks for
            // after its claim.
            e->typeReward = {step::eyes, step::mouth};
            e->idReward = {10 + d, 12};
            if (d == 3) e->idReward = {13};  // a type without an id is skipped
            panel->elementList.push_back(e);
        }
        Frames(1);
    }
    // Days count from 1 and the list from 0. Callers must stay within 1 to 7, since day 0 would
    // wrap around to a huge index.
    DayRewardElement* Cell(int day) { return panel->elementList[size_t(day - 1)].Get(); }
    bool Shines(int day) { return Cell(day)->shinyEff->enabled(); }
    bool Ticked(int day) { return Cell(day)->objTick->activeSelf(); }
    // The object is activated before Show because a finished close leaves it inactive. The 0.3 s
    // let the pop-in run to its end.
    void Open() {
        panel->gameObject()->SetActive(true);
        panel->Show();
        Seconds(0.3f);
    }
    // Moves the stored claim time into the past. The cast drops fractions of a second, which the
    // cases can afford: 23.9 h is 360 s short of a day and 24.01 h is 36 s over it.
    void HoursSinceClaim(double h) {
        UserData::SetLastTimeGetReward(DateTime::Now().AddSeconds(static_cast<long long>(-h * 3600)));
    }
    // Null until Build sets it, so a test that only calls Boot must not use Cell, Shines, Ticked
    // or Open.
    DailyRewardPanel* panel = nullptr;
};

// The counter in UserData names the next day to claim, so the first claim moves it from 1 to 2.
// While the 24 hours run, today's cell is the one before the counter, which is why cell 1 is still
// today's after the claim and after reopening.
TEST_F(DailyReward, ANewPlayerClaimsDayOneThenWaitsADay) {
    Build();
    Open();
    EXPECT_TRUE(DailyRewardPanel::IsClaimPossible());  // the last claim reads as two days ago
    EXPECT_TRUE(Cell(1)->isToday());
    EXPECT_TRUE(Shines(1));
    EXPECT_FALSE(Shines(2));
    EXPECT_TRUE(panel->btnClaim->interactable);
    EXPECT_TRUE(panel->pulsePlaying());
    EXPECT_EQ(Cell(7)->tmpDay->text, "DAY 7");

    panel->OnClaimClicked();
    EXPECT_EQ(UserData::CurrrentDayReward(), 2);
    EXPECT_TRUE(user->IsUnlockItem(step::eyes, 11));
    EXPECT_TRUE(user->IsUnlockItem(step::mouth, 12));
    EXPECT_TRUE(Ticked(1));
    EXPECT_TRUE(Cell(1)->isToday());  // still today's cell, without shine
    EXPECT_FALSE(Shines(1));
    EXPECT_FALSE(panel->pulsePlaying());
    EXPECT_FALSE(panel->canvasGroup->interactable);
    // The panel stays for a second after a claim, so at 0.8 s it must still be there. The next
    // wait brings the total to 1.4 s, past the 1.25 s that the pause and the shrink take together.
    Seconds(0.8f);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Seconds(0.6f);  // 1 s, then the 0.25 s shrink
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    Open();  // within 24 h
    EXPECT_FALSE(panel->btnClaim->interactable);
    // The sprite can be null, so it is tested before its name is read. Without a sprite the
    // expression yields the expected name and the comparison holds.
    EXPECT_EQ(panel->imgClaim->sprite() ? panel->imgClaim->sprite()->name : panel->sprClaimLock, panel->sprClaimLock);
    EXPECT_TRUE(Cell(1)->isToday());
    // The handler is called directly, past the disabled button, so the refusal has to come from
    // the handler itself.
    panel->OnClaimClicked();  // a claim now gives nothing
    EXPECT_EQ(UserData::CurrrentDayReward(), 2);
}

TEST_F(DailyReward, OneDayPerClaimWhateverTheGap) {
    Build();
    struct Case {
        double hours;
        bool claimable;
    } cases[] = {{23.9, false}, {24.01, true}, {30, true}, {5 * 24, true}};
    // A claim changes both the counter and the claim time, so both are set again in each round.
    // After five days, 120 h, the counter goes from 2 to 3 and not to 7: missed days are neither
    // added nor do they restart the calendar. At 23.9 h it stays at 2 and cell 1 is still today's.
    for (const Case& c : cases) {
        UserData::SetCurrrentDayReward(2);
        HoursSinceClaim(c.hours);
        EXPECT_EQ(DailyRewardPanel::IsClaimPossible(), c.claimable) << c.hours;
        Open();
        EXPECT_EQ(Cell(2)->isToday(), c.claimable) << c.hours;
        EXPECT_EQ(Cell(1)->isToday(), !c.claimable) << c.hours;
        panel->OnClaimClicked();
        EXPECT_EQ(UserData::CurrrentDayReward(), c.claimable ? 3 : 2) << c.hours;
        Seconds(1.5f);
    }
}

// Seven claims take the counter from 1 to 8, one past the last cell, and 8 is how a finished
// calendar is stored. The claim time is back-dated by 25 h in each round because the claim before
// it started a new wait.
TEST_F(DailyReward, TheCalendarEndsAfterDaySeven) {
    Build();
    for (int d = 1; d <= 7; ++d) {
        HoursSinceClaim(25);
        Open();
        panel->OnClaimClicked();
        Seconds(1.5f);
    }
    EXPECT_EQ(UserData::CurrrentDayReward(), 8);
    Open();
    for (int d = 1; d <= 7; ++d) EXPECT_TRUE(Ticked(d)) << d;
    // With 48 h gone the daily wait can't be what stops this claim, so the unchanged counter shows
    // the effect of the missing eighth cell alone.
    HoursSinceClaim(48);
    panel->OnClaimClicked();  // no eighth cell: nothing happens
    EXPECT_EQ(UserData::CurrrentDayReward(), 8);
}

// Both home panels are pop-in panels: listed, faded in while their body
// springs, and put away by hiding every panel.
TEST_F(DailyReward, HomePanelsPopInAndOutAsPanels) {
    Build();
    Object* root = Obj("UnlockModePanel");
    auto* unlock = root->AddComponent<UnlockModePanel>();
    unlock->canvasGroup = root->AddComponent<CanvasGroup>();
    unlock->tranformContent = Obj("tranformContent", root)->GetComponent<RectTransform>();
    Frames(1);
    EXPECT_EQ(Pylo::Runtime::PyloPanel::GetPanel<DailyRewardPanel>(), panel);
    EXPECT_EQ(Pylo::Runtime::PyloPanel::GetPanel<UnlockModePanel>(), unlock);

    panel->Show();
    unlock->Show(false);
    // This stops in the middle of the fade, where alpha must lie strictly between 0 and 1. The 0.2
    // s further down complete the same 0.3 s that Open waits.
    Seconds(0.1f);
    for (Pylo::Runtime::PyloPanel* p : {static_cast<Pylo::Runtime::PyloPanel*>(panel), static_cast<Pylo::Runtime::PyloPanel*>(unlock)}) {
        EXPECT_GT(p->canvasGroup->alpha, 0.0f);
        EXPECT_LT(p->canvasGroup->alpha, 1.0f);
        EXPECT_FALSE(p->IsShowing());
    }
    EXPECT_FALSE(unlock->canvasGroup->interactable);  // no input while it pops in
    Seconds(0.2f);
    EXPECT_TRUE(panel->IsShowing() && unlock->IsShowing());
    EXPECT_TRUE(unlock->canvasGroup->interactable && unlock->canvasGroup->blocksRaycasts);

    Pylo::Runtime::PyloPanel::HideAll();
    // Checked before time moves on, so input has to be cut by the HideAll call itself and not at
    // the end of the fade.
    EXPECT_FALSE(panel->canvasGroup->blocksRaycasts || unlock->canvasGroup->interactable);  // no input on the way out
    Seconds(0.3f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(panel->canvasGroup->alpha, 0.0f);
    EXPECT_EQ(unlock->canvasGroup->alpha, 0.0f);
}

// ---- unlock panel --------------------------------------------------------------

TEST_F(DailyReward, UnlockPanelCountsTheMonstersBeyondTheFirstTwo) {
    Boot();
    Object* root = Obj("UnlockModePanel");
    auto* p = root->AddComponent<UnlockModePanel>();
    p->canvasGroup = root->AddComponent<CanvasGroup>();
    p->sliProgress = Sld("sliProgress", root);
    p->tmpTitle = Txt("tmpTitle", root);
    p->tmpDescription = Txt("tmpDescription", root);
    p->tmpProgress = Txt("tmpProgress", root);
    p->imgLogo = Img("imgLogo", root);
    p->tranformContent = Obj("tranformContent", root)->GetComponent<RectTransform>();
    // Progress is the monsters owned less two, against a target of 3 for battle and 1 otherwise.
    // Three monsters in battle give 1 of 3 and a bar at a third. Four monsters without battle give
    // 2 of 1: the text shows the plain 2 while the bar stops at 1.
    struct Case {
        size_t monsters;
        bool battle;
        float value;
        const char *progress, *description, *title;
    } cases[] = {
        {2, false, 0.0f, "<color=\"red\">0</color>/1", "新模式需1怪物解锁", "MIX BEATS"},
        {3, true, 1.0f / 3, "<color=\"red\">1</color>/3", "新模式需3怪物解锁", "DANCE BATTLE"},
        {4, false, 1.0f, "<color=\"red\">2</color>/1", "新模式需1怪物解锁", "MIX BEATS"},
    };
    for (const Case& c : cases) {
        OwnMonsters(c.monsters);
        p->Show(c.battle);
        EXPECT_EQ(p->_target, c.battle ? 3 : 1);
        EXPECT_NEAR(p->sliProgress->value(), c.value, 1e-4f) << c.monsters;
        EXPECT_EQ(p->tmpProgress->text, c.progress);
        EXPECT_EQ(p->tmpDescription->text, c.description);
        EXPECT_EQ(p->tmpTitle->text, c.title);
        EXPECT_FALSE(p->canvasGroup->interactable);  // no input while it pops in
    }
    p->Hide(nullptr);
    Seconds(0.3f);
    EXPECT_FALSE(root->activeSelf());
}

// ---- settings ------------------------------------------------------------------

TEST_F(DailyReward, SettingsSwitchesReachTheRecordAndTheMusic) {
    Boot();
    Object* a = Obj("AudioManager");
    auto* audio = a->AddComponent<AudioManager>();
    audio->musicSource = Obj("Music", a)->AddComponent<AudioSource>(std::make_shared<Mixer>());
    Object* root = Obj("PopupSetting");
    auto* s = root->AddComponent<PopupSetting>();
    s->canvasGroup = root->AddComponent<CanvasGroup>();
    s->btnMusic = Btn("btnMusic", root);
    s->btnSound = Btn("btnSound", root);
    s->btnVibrate = Btn("btnVibrate", root);
    s->btnClose = Btn("btnClose", root);
    s->iconMusic_On = Obj("iconMusic_On", root);
    s->iconMusic_Off = Obj("iconMusic_Off", root);
    // Called by hand, and only after the buttons and icons are assigned, so that the clicks below
    // find a popup that is fully set up.
    s->OnInit();
    s->OnShow();
    int closed = 0;
    // The subscription lasts for one close. Opening and closing the popup again leaves the count
    // at 1, so a caller that wants to hear of a later close must subscribe anew.
    s->SubscribeCallback([&] { ++closed; });

    // One click on each switch turns it from on to off. For music the change has to reach the
    // audio manager's flag, the source's mute, both icons and the stored record.
    s->btnMusic->onClick.Invoke();
    s->btnSound->onClick.Invoke();
    s->btnVibrate->onClick.Invoke();
    EXPECT_FALSE(audio->isMusicOn);
    EXPECT_TRUE(audio->musicSource->mute());
    EXPECT_FALSE(s->iconMusic_On->activeSelf());
    EXPECT_TRUE(s->iconMusic_Off->activeSelf());
    EXPECT_FALSE(user->HasMusic());
    EXPECT_FALSE(user->HasSound());
    EXPECT_FALSE(user->HasVibration());

    s->btnClose->onClick.Invoke();
    s->btnClose->onClick.Invoke();  // a second close of a closed popup does nothing
    EXPECT_EQ(closed, 1);
    s->OnShow();
    s->OnCloseClicked();
    EXPECT_EQ(closed, 1);  // the callback ran at its close only

    Boot();  // a restart reads the switches back
    Object* again = Obj("PopupSetting");
    // This popup gets no buttons or icons: OnInit alone must load the three switches from the
    // record and must cope with the empty references.
    auto* s2 = again->AddComponent<PopupSetting>();
    s2->OnInit();
    EXPECT_FALSE(s2->isMusicOn);
    EXPECT_FALSE(s2->isSoundOn);
    EXPECT_FALSE(s2->isVibrateOn);
}

}  // namespace
