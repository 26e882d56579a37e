/*
 * Plays whole sessions on the stage and checks the theme's decisions: when slots start and stop,
 * when an ad break opens, how the tutorial moves on, and what the grid, battle and replay buttons
 * do. Timing is measured in mixer frames from the first drop, which fixes the beat grid for as
 * long as the loop runs. User flags are set before Stage, because the theme acts on them while it
 * starts.
 */
#include "tests/game/mixbeat/MixbeatFixture.h"

#include "game/core/SceneFlow.h"

namespace mixtest {
namespace {

// Gives the index of the first dance part, or -1 when the record has none.
int DanceOf(const CharacterData& d) {
    for (const PartData& p : d.datas)
        if (p.part == step::dance) return p.index;
    return -1;
}

class ThemeTest : public MixbeatTest {
protected:
    // Every listed slot plays, from its first sample, the clip started on the
    // beat-grid frame of the cycle now playing.
    void ExpectOnBeat(int64_t first, std::initializer_list<int> playing) {
        const int64_t now = Now();
        // Integer division rounds down to the start of the current cycle. With first = 1000 and
        // now = 500000, 499000 / 230976 gives 2, so the cycle began at 462952 and each source
        // should be at sample 37048.
        const int64_t start = first + (now - first) / kLoop * kLoop;
        for (int i : playing) {
            ASSERT_TRUE(source(i)->isPlaying()) << "slot " << i;
            EXPECT_EQ(source(i)->timeSamples(), now - start) << "slot " << i << " at frame " << now;
        }
    }
    std::string ClipName(int slotId) {
        engine::ClipPtr c = source(slotId)->clip();
        return c ? c->name() : std::string();
    }
    // The card needs a dance from the catalogue and k must be below its number of clips; neither
    // is checked.
    std::string DanceClip(int cardId, int k) {
        const int d = DanceOf(card(cardId)->characterData());
        return cats.dance->contents[static_cast<size_t>(d)].sounds[static_cast<size_t>(k)];
    }
};

TEST_F(ThemeTest, SlotsStartTogetherOnTheBeatGridWhateverTheFrameTimes) {
    Stage(3);
    Drop(0, 0);
    const int64_t first = Now();  // the first monster sounds at once, on the next mixed sample
    EXPECT_TRUE(theme->IsPlaying());
    EXPECT_EQ(source(0)->scheduledStart(), first);

    // Uneven frames, one of them half a second long.
    const float dts[] = {1 / 60.f, 1 / 24.f, 0.5f, 1 / 60.f, 1 / 90.f, 0.2f};
    // Carries on through all the loops below, so the uneven frame lengths fall differently in each
    // cycle.
    int f = 0;
    while (Now() - first < kLoop / 3) {
        Frames(1, dts[f++ % 6]);
        ExpectOnBeat(first, {0});
    }
    // The loop above ends at most one half-second frame past a third of the cycle, so no later
    // than frame 100992 of 230976.
    Drop(1, 2);  // mid-cycle: silent and still until the next cycle
    EXPECT_FALSE(source(2)->isPlaying());
    while (Now() - first < kLoop) {
        Frames(1, dts[f++ % 6]);
        // Playing counts as a fault only when no scheduled start is pending and the first cycle is
        // still running; the last frame of this loop may already lie in the next one.
        EXPECT_FALSE(source(2)->isPlaying() && source(2)->scheduledStart() < 0 && Now() - first < kLoop);
    }
    for (int cycle = 1; cycle < 4; ++cycle) {
        while (Now() - first < (cycle + 1) * kLoop - 2000) {
            Frames(1, dts[f++ % 6]);
            ExpectOnBeat(first, {0, 2});
        }
        // Each slot walks through its own dance's clips, one per cycle.
        const int64_t k = (Now() - first) / kLoop;
        // k comes from the mixer, not from `cycle`, because a frame of 24000 samples can jump over
        // the 2000 left before the boundary. Slot 2 joined one cycle later, hence k - 1: at k = 2
        // slot 0 plays its clip 2 and slot 2 its clip 1. The modulus relies on both dances having
        // three clips.
        EXPECT_EQ(ClipName(0), DanceClip(0, static_cast<int>(k % 3)));
        EXPECT_EQ(ClipName(2), DanceClip(1, static_cast<int>((k - 1) % 3)));
        if (cycle == 2) {
            // Muted mid-cycle it keeps running silently; unmuted it is still in step.
            slot(2)->OnMute();
            EXPECT_TRUE(source(2)->mute());
            Frames(20);
            ExpectOnBeat(first, {0, 2});
            slot(2)->OnMute();
            EXPECT_FALSE(source(2)->mute());
        }
    }
    const float fill = panel->fillLoop();
    EXPECT_GT(fill, 0.5f);
    EXPECT_LT(fill, 1.0f);
}

TEST_F(ThemeTest, RemovingTheLastMonsterStopsTheLoopAndTheNextStartsANewOneAtOnce) {
    Stage(3);
    Drop(0, 1);
    Drop(1, 4);
    Seconds(2);
    slot(1)->OnDelete(true);
    // Slot 4 still holds a monster, so the loop must go on.
    EXPECT_TRUE(theme->IsPlaying());
    slot(4)->OnDelete(false);  // animated: the slot lets go when its drop-out ends
    Seconds(0.5f);
    EXPECT_FALSE(theme->IsPlaying());
    EXPECT_EQ(theme->stage(), 0);
    EXPECT_EQ(panel->fillLoop(), 0.0f);
    EXPECT_TRUE(card(0)->isOn());
    EXPECT_TRUE(card(1)->isOn());
    Seconds(1);
    Drop(1, 6);
    // With the old loop gone there is no boundary to wait for: the new one begins at the current
    // frame, not on the old grid.
    EXPECT_EQ(source(6)->scheduledStart(), Now());
    Frames(2);
    EXPECT_TRUE(source(6)->isPlaying());
    // Two frames at 60 per second are 2 * 800 samples at 48 kHz.
    EXPECT_EQ(theme->clock().firstFrame() + 2 * 800, Now());
}

TEST_F(ThemeTest, AdBreakOpensCyclesThreeFiveAndSevenAndTheBeatPlaysOnUnderIt) {
    Stage(2);
    Drop(0, 0);
    const int64_t first = Now();
    std::vector<int> breaks;
    for (int cycle = 0; cycle < 7; ++cycle) {
        // One second into the cycle, under a frozen game clock from cycle 4 on:
        // the break keeps real time and so does the beat.
        if (cycle == 4) engine::Time::setTimeScale(0);
        while (Now() - first < cycle * kLoop + 48000) Frames(1);
        // Sampled one second into the cycle, when a break should be up, and again at four seconds,
        // when it must be gone. Cycles are reported counting from one, so index 2 is cycle three.
        if (breakPanel->IsShowing()) breaks.push_back(cycle + 1);
        ExpectOnBeat(first, {0});
        while (Now() - first < cycle * kLoop + 4 * 48000) Frames(1);
        EXPECT_FALSE(breakPanel->IsShowing()) << "cycle " << cycle + 1;
    }
    EXPECT_EQ(breaks, (std::vector<int>{3, 5, 7}));
}

TEST_F(ThemeTest, NoAdBreakWhileTheTutorialRunsOrAMessageShows) {
    struct Case {
        const char* name;
        bool tutorialDone;
        bool messageUp;
    };
    for (const Case c : {Case{"tutorial running", false, false}, Case{"message up", true, true}}) {
        SCOPED_TRACE(c.name);
        // Forces Stage to build a new store and world, so the second case doesn't inherit the
        // first one's stage.
        dm = nullptr;
        UserData::SetIsDoneTutorial(c.tutorialDone);
        Stage(3);  // with three monsters the tutorial waits for cards 1 and 2
        if (c.messageUp) mess->Show();
        Drop(0, 0);
        const int64_t first = Now();
        bool shown = false;
        // Runs one second into the sixth cycle, past the openings of cycles three and five, where
        // a break would otherwise show.
        while (Now() - first < 5 * kLoop + 48000) {
            Frames(1);
            shown = shown || breakPanel->IsShowing();
        }
        EXPECT_FALSE(shown);
        EXPECT_TRUE(theme->canCount());
    }
}

TEST_F(ThemeTest, GridShowsACardPerMonsterAndFillsUpToEightCells) {
    for (size_t n : {0u, 1u, 2u, 8u, 10u, 60u}) {
        SCOPED_TRACE(n);
        dm = nullptr;
        Stage(n);
        EXPECT_EQ(theme->soundButtonUIs.size(), n);
        // Cards and empty cells together: no monsters give 8 empty cells, 2 give 2 cards and 6
        // cells, 10 give 10 cards and no cells.
        EXPECT_EQ(theme->_transSpawnButton->children().size(), std::max<size_t>(8, n));
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(card(static_cast<int>(i))->id(), static_cast<int>(i));
    }
}

TEST_F(ThemeTest, FirstVisitDropsCardZeroIntoSlotThreeAndTheHandLeadsToCardsOneAndTwo) {
    UserData::SetIsFirstOpenMixBeat(true);
    UserData::SetIsDoneTutorial(false);
    UserData::SetDaOpenMess7Monster(false);
    // The count of drops starts from zero. The theme's own first drop is included, which makes the
    // drop of card 2 below the third.
    UserData::SetSlDaOpenSoundManMixBeat(0);
    Stage(4);
    EXPECT_FALSE(UserData::IsFirstOpenMixBeat());
    EXPECT_EQ(slot(3)->CurrentSoundButtonUI(), card(0));
    EXPECT_TRUE(theme->IsPlaying());
    auto usable = [&] {
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i) out.push_back(card(i)->_interactive && card(i)->isOn());
        return out;
    };
    // Card 0 is off because it is already on the stage; cards 2 and 3 are locked until their turn.
    EXPECT_EQ(usable(), (std::vector<bool>{false, true, false, false}));
    Seconds(1.2f);
    EXPECT_TRUE(theme->_tutorial->gameObject()->activeSelf());

    Drop(1, 0);
    EXPECT_EQ(usable(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(theme->_tutorial->anchoredPosition(), (engine::Vec2{489, 0}));
    EXPECT_FALSE(mess->IsShowing());

    Drop(2, 5);  // the third drop ever shows the message, once
    EXPECT_TRUE(UserData::IsDoneTutorial());
    EXPECT_FALSE(theme->_tutorial->gameObject()->activeSelf());
    // The tutorial's end frees the remaining card, while the three on the stage stay off.
    EXPECT_EQ(usable(), (std::vector<bool>{false, false, false, true}));
    Seconds(0.3f);
    EXPECT_TRUE(mess->IsShowing());
    EXPECT_TRUE(UserData::DaOpenMess7Monster());
}

TEST_F(ThemeTest, TutorialWithTwoMonstersEndsWithCardOne) {
    UserData::SetIsFirstOpenMixBeat(true);
    UserData::SetIsDoneTutorial(false);
    Stage(2);
    EXPECT_FALSE(card(0)->isOn());
    EXPECT_TRUE(card(1)->_interactive);
    // There is no card 2 to lead to, so this drop has to finish the tutorial; otherwise it would
    // wait for a card that doesn't exist.
    Drop(1, 1);
    EXPECT_TRUE(UserData::IsDoneTutorial());
}

TEST_F(ThemeTest, ThemeWithTooFewSlotsOrNoMonstersSkipsTheFirstDropWithALogLine) {
    UserData::SetIsFirstOpenMixBeat(true);
    // Three slots are numbered 0 to 2, so slot 3, the target of the first drop, is missing.
    Stage(3, 3);
    EXPECT_TRUE(Logged("nothing dropped"));
    EXPECT_FALSE(theme->AnySlotHasSound());
    EXPECT_TRUE(UserData::IsFirstOpenMixBeat());  // kept for a visit that can do it
}

TEST_F(ThemeTest, BattleButtonNeedsEverySlotFilled) {
    Stage(7);
    for (int i = 0; i < 6; ++i) Drop(i, i);
    // One slot is still empty. The button can be clicked all the same, but it opens the unlock
    // panel and picks no characters for a battle.
    EXPECT_TRUE(theme->objMaskBattle->activeSelf());
    theme->btnBattle->onClick.Invoke();
    Seconds(0.3f);
    EXPECT_TRUE(battlePanel->IsShowing());
    EXPECT_TRUE(UserData::PlayerBattleCharacters.empty());

    Drop(6, 6);
    EXPECT_FALSE(theme->objMaskBattle->activeSelf());
    theme->btnBattle->onClick.Invoke();
    // A full stage hands over one character per slot before it asks for the battle scene; the log
    // line shows that the request was made.
    EXPECT_EQ(UserData::PlayerBattleCharacters.size(), 7u);
    EXPECT_TRUE(Logged(SceneFlow::MissingSceneText("Battle")));
}

TEST_F(ThemeTest, ReplayEmptiesEverySlotAtOnceAndStopsTheLoop) {
    Stage(3);
    Drop(0, 0);
    Drop(1, 1);
    Seconds(1);
    panel->OnReplay();
    // No frame passes between the replay and these checks, so the slots have to be emptied at once
    // and not through the animated drop-out.
    EXPECT_FALSE(theme->AnySlotHasSound());
    EXPECT_FALSE(theme->IsPlaying());
    EXPECT_EQ(panel->fillLoop(), 0.0f);
    EXPECT_FALSE(source(0)->isPlaying());
    EXPECT_TRUE(card(0)->isOn() && card(1)->isOn());
}

}  // namespace
}  // namespace mixtest
