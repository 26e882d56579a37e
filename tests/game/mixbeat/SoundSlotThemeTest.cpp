#include "tests/game/mixbeat/MixbeatFixture.h"

namespace mixtest {
namespace {

class SlotTest : public MixbeatTest {
protected:
    std::vector<bool> Muted() {
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i) out.push_back(slot(i)->isMute());
        return out;
    }
    int Soloists() {
        int n = 0;
        for (int i = 0; i < 7; ++i) n += slot(i)->isMuteOthers();
        return n;
    }
};

TEST_F(SlotTest, SoloMovesBetweenSlotsAndEndingItUnmutesEverySlot) {
    Stage(4);
    for (int i = 0; i < 3; ++i) Drop(i, i);
    slot(2)->OnMute();  // muted before the solo
    slot(0)->OnMuteOther();
    EXPECT_EQ(Muted(), (std::vector<bool>{false, true, true, false}));
    EXPECT_TRUE(SoundSlotTheme::IsMuteAll);

    Drop(3, 3);  // a newcomer during a solo starts muted
    EXPECT_EQ(Muted(), (std::vector<bool>{false, true, true, true}));
    EXPECT_TRUE(source(3)->mute());

    slot(1)->OnMuteOther();  // the solo moves: B unmuted, A muted, one soloist
    EXPECT_EQ(Muted(), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(Soloists(), 1);
    EXPECT_TRUE(slot(1)->isMuteOthers());

    slot(1)->OnMuteOther();  // off: every slot sounds, the one muted before too
    EXPECT_EQ(Muted(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(SoundSlotTheme::IsMuteAll);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(source(i)->mute()) << i;
}

TEST_F(SlotTest, DeletingAMutedOrSoloedSlotFirstUnmutesItOrEndsTheSolo) {
    Stage(3);
    for (int i = 0; i < 3; ++i) Drop(i, i);
    slot(0)->OnMute();
    slot(0)->OnDelete(true);
    EXPECT_FALSE(slot(0)->isMute());
    EXPECT_EQ(slot(0)->CurrentSound(), nullptr);
    EXPECT_FALSE(source(0)->isPlaying());

    slot(1)->OnMuteOther();
    EXPECT_TRUE(slot(2)->isMute());
    slot(1)->OnDelete(true);
    EXPECT_FALSE(SoundSlotTheme::IsMuteAll);
    EXPECT_FALSE(slot(2)->isMute());
    EXPECT_FALSE(source(2)->mute());
    EXPECT_TRUE(card(0)->isOn() && card(1)->isOn());
    EXPECT_FALSE(card(2)->isOn());
}

// The stage's tracks are music: with the music switch off every slot plays
// on in step but silently, whatever the player mutes or unmutes.
TEST_F(SlotTest, MusicSwitchOffSilencesEverySlotAndUnmutingKeepsItSilent) {
    Store(3);
    user->SetMusic(false);
    Stage(3);
    Drop(0, 0);
    Drop(1, 1);
    EXPECT_TRUE(source(0)->mute() && source(1)->mute());
    EXPECT_TRUE(source(0)->isPlaying());
    EXPECT_FALSE(slot(0)->isMute());
    slot(1)->OnMute();
    slot(1)->OnMute();  // unmuted by the player, still silent
    EXPECT_FALSE(slot(1)->isMute());
    EXPECT_TRUE(source(1)->mute());
    slot(0)->OnMuteOther();
    slot(0)->OnMuteOther();
    EXPECT_TRUE(source(0)->mute() && source(1)->mute());
    EXPECT_FALSE(panel->StartRecording(2, "/nonexistent/x.wav"));
    EXPECT_TRUE(Logged("the music is switched off"));
}

TEST_F(SlotTest, EmptySlotIgnoresMuteAndSoloAndAFullOneKeepsItsMonster) {
    Stage(2);
    slot(0)->OnMute();
    slot(0)->OnMuteOther();
    EXPECT_FALSE(slot(0)->isMute());
    EXPECT_FALSE(SoundSlotTheme::IsMuteAll);
    Drop(0, 1);
    slot(1)->SetSound(1, card(1), card(1)->characterData());
    EXPECT_EQ(slot(1)->CurrentSoundButtonUI(), card(0));
}

TEST_F(SlotTest, SpecialDanceRepeatEndsWithItsSlot) {
    // A self-timed dance (two cycles long) must not go on playing after its
    // monster left, nor play the next monster's clips off the beat.
    int special = -1;
    for (size_t d = 0; d < cats.dance->contents.size(); ++d)
        if (cats.dance->contents[d].isSpecialLoop && cats.dance->contents[d].timeExitLoop > 4.812f) special = int(d);
    ASSERT_GE(special, 0);
    Store(2);
    for (PartData& p : user->GetCharacterSaveData()[0].characterData->datas)
        if (p.part == step::dance) p.index = special;
    Stage(2);
    Drop(0, 0);
    SoundBase* s = slot(0)->CurrentSound();
    ASSERT_TRUE(s->IsLoopSpecial());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GE(s->nextRepeatFrame(), 0);
    Seconds(1);
    slot(0)->OnDelete(true);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->nextRepeatFrame(), -1);

    Drop(1, 0);  // a normal dance in the same slot plays once per cycle, on the beat
    const int64_t first = Now();
    Seconds(12);
    EXPECT_EQ(s->nextRepeatFrame(), -1);
    EXPECT_EQ(source(0)->timeSamples(), (Now() - first) % kLoop);
}

TEST_F(SlotTest, RecordOutsideTheCataloguesStillMakesACardAndASlotThatPlaysNothing) {
    Store(3);
    for (PartData& p : user->GetCharacterSaveData()[1].characterData->datas) p.index = PartData::kNone;
    for (PartData& p : user->GetCharacterSaveData()[2].characterData->datas)
        if (p.part == step::dance) p.index = 7777;
    Stage(3);
    ASSERT_EQ(theme->soundButtonUIs.size(), 3u);
    Drop(1, 0);
    Drop(2, 1);
    EXPECT_NE(slot(0)->CurrentSound(), nullptr);
    EXPECT_EQ(slot(0)->CurrentSound()->soundCount(), 0u);
    EXPECT_TRUE(Logged("plays nothing"));
    Seconds(6);
    EXPECT_FALSE(source(0)->isPlaying());
    EXPECT_FALSE(source(1)->isPlaying());
}

TEST_F(SlotTest, NewDanceKeepsTheClipIndexOnlyWhileItFits) {
    // Dance 5 cut to one clip: an index carried over from a three-clip dance restarts at 0.
    cats.dance->contents[5].sounds.resize(1);
    cats.dance->contents[5].anims.resize(1);
    Store(2);
    for (PartData& p : user->GetCharacterSaveData()[1].characterData->datas)
        if (p.part == step::dance) p.index = 5;
    Stage(2);
    Drop(0, 0);
    Seconds(5);  // clips 0 and 1 started: clip 2 is next
    SoundBase* s = slot(0)->CurrentSound();
    ASSERT_EQ(s->currentSound(), 2);
    s->SetData(card(0)->characterData());
    EXPECT_EQ(s->currentSound(), 2);
    s->SetData(card(1)->characterData());
    EXPECT_EQ(s->currentSound(), 0);
}

}  // namespace
}  // namespace mixtest
