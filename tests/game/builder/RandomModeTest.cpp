/*
 * Plays the random-mode build screen through whole rounds and checks which entries the rolls pick,
 * what a second tap, a replay or a trip home does to a roll in progress, and that the spin sound
 * ends with it. Each test boots the flow with the mode already set, calls the button handlers
 * directly and lets time run past the length of a roll so that its result can land. Five rolls
 * lead to the dance step, which is picked by hand before done stores the monster. Outcomes are
 * read from the screen's step index, the parts and the saved collection.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/core/AudioAsset.h"
#include "game/core/AudioManager.h"
#include "game/data/GameRandom.h"
#include "tests/game/builder/BuildFlowFixture.h"

using namespace engine;

namespace flowtest {
namespace {

// The mode flag is set after the base SetUp and before a test calls Boot, so the screen comes up
// in random mode. Random() casts without a check and relies on that order.
class RandomModeTest : public BuildFlowTest {
protected:
    void SetUp() override {
        BuildFlowTest::SetUp();
        randomMode = true;
    }
    ScreenInGameRandomMode* Random() { return static_cast<ScreenInGameRandomMode*>(screen); }
    // One press of make and the whole roll.
    void Make() {
        Random()->OnButtonNextClick();
        Run(ScreenInGameRandomMode::kRollSeconds + 0.2);
    }
    // The frame hook and the channel prefab hold their own references to the mixer, so it can
    // outlive the fixture. The sink captures this and must be dropped, or a later block would
    // write into a destroyed peak. Tests without SpinAudio have no mixer.
    void TearDown() override {
        BuildFlowTest::TearDown();
        if (mixer) mixer->SetCaptureSink({});
    }
    // The audio manager on a private mixer that follows the frame clock and
    // keeps the loudest sample it rendered. The spin loop is its only clip,
    // so anything heard is the spin.
    AudioManager* SpinAudio() {
        mixer = std::make_shared<Mixer>();
        mixer->SetCaptureSink([this](const float* s, int frames) {
            for (int i = 0; i < frames * Mixer::kChannels; ++i) peak = std::max(peak, std::fabs(s[i]));
        });
        // Advancing the mixer by the frame's own time makes the sound keep step with Run, so a
        // test can say how much was rendered after a press.
        World::Get().AddHook(FramePhase::EndOfFrame, [m = mixer] { m->Advance(Time::unscaledDeltaTime()); });
        Prefab channel = Prefabs::Register("TestSpinChannel", [m = mixer](Object* parent) {
            Object* o = Object::Create("Channel", parent);
            o->AddComponent<AudioSource>(m);
            return o;
        });
        auto asset = std::make_shared<AudioAsset>();
        // The samples are all 0.25, so a rendered stretch of the clip shows in the peak wherever
        // it starts; a wave could be caught near zero.
        asset->audioDataSet = {{AudioType::RandomItem, AudioClip::Create("spin", 1, std::vector<float>(4800, 0.25f))}};
        World::Get().BeginBatch();
        Object* o = Object::Create("AudioManager");
        AudioManager* audio = o->AddComponent<AudioManager>();
        audio->audioTemplate = channel;
        audio->audioAsset = asset;
        audio->musicSource = Object::Create("Music", o)->AddComponent<AudioSource>(mixer);
        audio->soundSpinSource = Object::Create("Spin", o)->AddComponent<AudioSource>(mixer);
        // A looping source does not run out by itself, so silence after home has to come from a
        // stop.
        audio->soundSpinSource->SetLoop(true);  // as the game's spin channel
        World::Get().EndBatch();
        return audio;
    }
    // Reads the newest saved monster, so at least one must exist. The -1 stands for a step missing
    // from the record, which differs from the 0 of an empty part.
    int StoredIndex(step s) {
        const auto& d = user->GetCharacterSaveData().back().characterData->datas;
        for (const auto& p : d)
            if (p.part == s) return p.index;
        return -1;
    }

    std::shared_ptr<Mixer> mixer;
    float peak = 0;
};

TEST_F(RandomModeTest, EveryRolledPartIsAnUnlockedEntryOfItsCatalogue) {
    LogCapture log;
    Boot(false);
    // Unlocked lists with what a save may hold: entries below the step's
    // start, an index past the catalogue, and one step with nothing at all.
    DataSaveUser* save = user->DataSave();
    ASSERT_NE(save, nullptr);
    // What may be rolled from these lists: heads 0, 2 and 5, as 999 is past the catalogue; eyes 3
    // only, as 0 is below that step's start; accessories 1 and 2, as -4 is no index; and no mouth
    // at all.
    save->ListHeadUnlock = {0, 2, 5, 999};
    save->ListEyeUnlock = {0, 3};
    save->ListMouthUnlock = {};
    save->ListAccUnlock = {1, 2, -4};
    save->ListBodyUnlock = {1};
    save->ListDanceUnlock = {0, 1};
    std::set<int> heads;
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        // Seeding each round makes the picks repeatable, so the final check that all three heads
        // came up in 25 rounds cannot fail by chance.
        GameRandom::Seed(seed);
        if (seed > 1) {
            gm->PlayAgain();
            Run(0.1);
        }
        const size_t before = Collection();
        for (int i = 0; i < 5; ++i) Make();
        ASSERT_EQ(screen->index, 5) << "seed " << seed;
        // The fifth roll ends at step 5, the dance, where an entry is chosen by hand; done then
        // adds exactly one monster to the collection.
        Item(5, 1)->OnButtonSelectClick();
        Run(0.4);
        screen->OnButtonDoneClick();
        Run(2.5);
        ASSERT_EQ(Collection(), before + 1) << "seed " << seed;
        const int head = StoredIndex(step::head);
        EXPECT_TRUE(head == 0 || head == 2 || head == 5) << "seed " << seed << " head " << head;
        heads.insert(head);
        EXPECT_EQ(StoredIndex(step::eyes), 3) << "seed " << seed;
        EXPECT_EQ(StoredIndex(step::mouth), 0) << "no unlocked mouth: the part stays empty";
        const int acc = StoredIndex(step::acc);
        EXPECT_TRUE(acc == 1 || acc == 2) << "seed " << seed << " acc " << acc;
        EXPECT_EQ(StoredIndex(step::body), 1);
        EXPECT_EQ(StoredIndex(step::dance), 1) << "the dance is the hand-picked one";
    }
    EXPECT_EQ(heads, (std::set<int>{0, 2, 5})) << "every allowed head comes up over the runs";
    EXPECT_TRUE(log.Contains("The StepMouth step has no unlocked entry: its part stays empty"));
}

TEST_F(RandomModeTest, MakeFreezesThePreviousPartAndADoubleTapRollsOnce) {
    Boot(false);
    Random()->OnButtonNextClick();
    Run(0.5);
    EXPECT_TRUE(Random()->IsRolling());
    EXPECT_FALSE(Random()->btnMakePart->interactable);
    Random()->OnButtonNextClick();  // mid-roll
    // Half a second and a full roll have now passed since the first press, enough for that roll to
    // land. The handler was called although the button is disabled, so it has to refuse the second
    // press itself.
    Run(ScreenInGameRandomMode::kRollSeconds);
    EXPECT_EQ(screen->index, 1) << "one roll, one step";
    EXPECT_TRUE(Random()->btnMakePart->interactable);
    EXPECT_EQ(Part(step::head)->dones, 0) << "the head stays draggable until the next make";
    Make();
    EXPECT_EQ(Part(step::head)->dones, 1);
    EXPECT_EQ(Part(step::eyes)->dones, 0) << "and so do the rolled eyes";
    // The step index goes from 1 to 2 with the Make above and to 5 with these three.
    for (int i = 0; i < 3; ++i) Make();
    // Dance: picked by hand, no make button, no dice.
    ASSERT_EQ(screen->index, 5);
    EXPECT_FALSE(screen->tfBtnNext->activeSelf());
    EXPECT_FALSE(Random()->dice->activeSelf());
    EXPECT_TRUE(Random()->tfSelectMusic->activeSelf());
    Random()->OnButtonNextClick();
    Run(ScreenInGameRandomMode::kRollSeconds + 0.2);
    EXPECT_EQ(screen->index, 5) << "make does nothing in the dance step";
    Item(5, 2)->OnButtonSelectClick();
    Run(0.4);
    EXPECT_TRUE(screen->tfBtnDone->activeSelf());
    EXPECT_FALSE(Random()->tfSelectMusic->activeSelf());
}

TEST_F(RandomModeTest, ReplayMidRollStopsTheRollAndItsResultNeverLands) {
    Boot(false);
    Make();
    Random()->OnButtonNextClick();  // the eyes roll
    Run(1);
    Random()->OnReplayClick();
    // The old roll was one second in, so a whole roll's length more is enough for a leftover
    // result to show up, had the replay not stopped it.
    Run(ScreenInGameRandomMode::kRollSeconds);
    EXPECT_FALSE(Random()->IsRolling());
    EXPECT_EQ(screen->index, 0) << "the stopped roll advanced nothing";
    EXPECT_EQ(Part(step::eyes)->index, 0) << "the new monster got no eyes from the old roll";
    EXPECT_TRUE(Random()->btnMakePart->interactable);
    EXPECT_TRUE(Random()->dice->activeSelf());
    EXPECT_EQ(Collection(), 2u) << "only the two built-in monsters";
}

TEST_F(RandomModeTest, MakeAndHomeAskForTheirInterstitialsAndHomeMidRollSetsNothing) {
    Boot(true);
    const int headBefore = Part(step::head)->index;
    Random()->OnButtonNextClick();
    EXPECT_EQ(AdsManager::forceAdsPosition, "make_part_character");
    Run(0.2);
    player().AdClose();  // the player closes it, if one showed
    Run(0.5);
    // The roll must be running before home is pressed, or the checks below would pass without
    // testing a stop.
    ASSERT_TRUE(Random()->IsRolling());
    Random()->OnbuttonCombackSceneHome();
    EXPECT_EQ(AdsManager::forceAdsPosition, "back_home_mix_monster");
    EXPECT_FALSE(Random()->IsRolling());
    Run(ScreenInGameRandomMode::kRollSeconds + 0.5);
    EXPECT_EQ(screen->index, 0) << "the stopped roll set no part and advanced nothing";
    EXPECT_EQ(Part(step::head)->index, headBefore);
    EXPECT_EQ(Collection(), 2u);
}

TEST_F(RandomModeTest, HomeMidRollSilencesTheSpin) {
    AudioManager* audio = SpinAudio();
    Boot(false);
    Random()->OnButtonNextClick();
    Run(0.5);
    ASSERT_TRUE(Random()->IsRolling());
    ASSERT_TRUE(mixer->IsPlaying(audio->soundSpinSource->voice()));
    ASSERT_GT(peak, 0.0f) << "the spin is heard while the dice rolls";
    Random()->OnbuttonCombackSceneHome();
    Run(1.0 / 60);  // the block rendered up to the press
    // Clearing the peak after that block means that only sound rendered later counts.
    peak = 0;
    Run(ScreenInGameRandomMode::kRollSeconds);
    EXPECT_FALSE(mixer->IsPlaying(audio->soundSpinSource->voice()));
    // The voice check covers one source, while the peak covers the mixer's whole output, so a spin
    // left on another channel would be caught here too.
    EXPECT_EQ(peak, 0.0f) << "no voice of the spin is left after home";
}

}  // namespace
}  // namespace flowtest
