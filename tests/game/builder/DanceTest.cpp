// The dance part: looping performances and the end-of-game dance.
#include "engine/core/Log.h"
#include "tests/game/builder/BuilderFixture.h"

namespace buildertest {
namespace {

// Takes the place of the result card. It shares no interface with Dance, so a PlayAnimation that
// accepts a name is all that DanceEndGame needs from it.
struct Card : engine::Component {
    std::vector<std::string> played;
    void PlayAnimation(const std::string& name) { played.push_back(name); }
};

// Puts one Dance on an object with its picture and sound source, wired to four separate rigs and a
// mouth picture. Fields are assigned before Init, so that Init sees a complete part.
class DanceTest : public BuilderTest {
protected:
    void SetUp() override {
        BuilderTest::SetUp();
        engine::Object* o = engine::Object::Create("Dance");
        dance = o->AddComponent<Dance>();
        dance->sr = o->AddComponent<engine::SpriteRenderer>();
        dance->sound = o->AddComponent<engine::AudioSource>();
        dance->spineBody = body = Wrapped("Body");
        dance->spineHand = hand = Wrapped("Hand");
        dance->spineFace = face = Wrapped("Face");
        dance->spineMouth = mouthRig = Wrapped("MouthRig");
        // The rig starts hidden with the picture in its place, so finding it active later proves
        // that the dance swapped them.
        mouthRig->gameObject()->SetActive(false);
        mouthPicture = engine::Object::Create("Mouth")->AddComponent<engine::SpriteRenderer>();
        dance->srMouth = mouthPicture;
        // Three songs of 144000 samples, 3 s each. The end dance repeats at the song's length, so
        // the waits of 2.9 s and 3.1 s in the tests depend on this.
        for (const char* n : {"end0", "end1", "end2"})
            dance->soundDances.push_back(engine::AudioClip::Create(n, 1, std::vector<float>(48000 * 3, 0.1f)));
        dance->Init();
    }
    std::string Clip() const {
        auto c = dance->sound->clip();
        return c ? c->name() : "";
    }
    // Clip and body animation of every piece played over `seconds`.
    std::vector<std::string> Pieces(float seconds) {
        std::vector<std::string> out;
        std::string last = Clip() + "|" + Playing(body);
        // What is already playing counts as the first piece, so a stretch without any change
        // returns one entry, not none.
        out.push_back(last);
        for (int f = 0; f < int(seconds * 60); ++f) {
            // A change of position marks a new piece. The clip's end would be no use as a sign,
            // since these clips stop long before the loop moves on.
            auto before = dance->soundPosition();
            Frames(1);
            if (dance->soundPosition() != before) out.push_back(Clip() + "|" + Playing(body));
        }
        return out;
    }
    Dance* dance = nullptr;
    Pylo::Runtime::SpineAnim *body = nullptr, *hand = nullptr, *face = nullptr, *mouthRig = nullptr;
    engine::SpriteRenderer* mouthPicture = nullptr;
};

TEST_F(DanceTest, ClipsPlayInOrderOnTheBeatLoopWhateverTheirLength) {
    dance->GenItem(0);
    EXPECT_EQ(Playing(face), "a0");
    EXPECT_EQ(Playing(hand), "a0");
    EXPECT_EQ(Playing(mouthRig), "a0");
    EXPECT_TRUE(dance->sound->isPlaying());
    EXPECT_FALSE(dance->sound->loop());
    // Clips of 0.01 s, yet the next piece waits for the 4.812 s loop.
    EXPECT_EQ(Pieces(4.7f), (std::vector<std::string>{"d0_0|a0"}));
    // Together with the 4.7 s above this reaches 19.136 s. Pieces change at 4.812, 9.624 and
    // 14.436 s, and the next change at 19.248 s is just out of reach, so three follow the first.
    EXPECT_EQ(Pieces(4.812f * 3), (std::vector<std::string>{"d0_0|a0", "d0_1|a1", "d0_2|a2", "d0_0|a0"}));
}

// The loop keeps its clips: later cycles neither ask for them again nor let
// the sound cache drop them; a new dance asks afresh.
TEST_F(DanceTest, LoopAsksForEachClipOnceAndHoldsItWhileItDances) {
    std::vector<std::string> asked;
    // Keeps the fixture's own supplier, so the wrapper below can note each request and still
    // return the usual clips. The wrapper refers to local variables and is good only within this
    // test.
    auto shelf = standIns->clip;
    standIns->clip = [&](const std::string& name) {
        asked.push_back(name);
        return shelf(name);
    };
    dance->GenItem(0);
    // Seven changes fit into 7.5 loops, and 7 modulo 3 is 1, so the dance has gone round twice and
    // stands halfway through d0_1. The spare half keeps the end of the run away from a change.
    Pieces(4.812f * 7.5f);
    EXPECT_EQ(asked, (std::vector<std::string>{"d0_0", "d0_1", "d0_2"}));
    clips.clear();  // the library's own references gone
    EXPECT_EQ(dance->sound->clip()->name(), "d0_1");
    EXPECT_EQ(Pieces(4.812f * 2), (std::vector<std::string>{"d0_1|a1", "d0_2|a2", "d0_0|a0"}));
    EXPECT_EQ(asked.size(), 3u);

    // Starting a dance asks for its first clip alone, as later ones are requested when their turn
    // comes. That is why d1_1 is missing from the list, and d0_0 appears again because the new
    // dance has let go of the old clips.
    dance->GenItem(1);
    dance->GenItem(0);
    EXPECT_EQ(asked, (std::vector<std::string>{"d0_0", "d0_1", "d0_2", "d1_0", "d0_0"}));
}

TEST_F(DanceTest, SecondDanceStopsTheFirstAndStartsFromItsFirstClip) {
    dance->GenItem(0);
    Seconds(5);  // on clip 1 of dance 0
    EXPECT_EQ(Clip(), "d0_1");
    dance->GenItem(1);
    EXPECT_EQ(Clip(), "d1_0");
    EXPECT_EQ(Playing(body), "b0");
    // Its own loop time: every 2 s, and dance 0's loop is gone.
    EXPECT_EQ(Pieces(6.1f), (std::vector<std::string>{"d1_0|b0", "d1_1|b1", "d1_0|b0", "d1_1|b1"}));
}

TEST_F(DanceTest, ShortAnimationListAndOutOfRangeIndexAreSafe) {
    dance->GenItem(2);
    // Dance 2 has no loop time of its own, so the second clip starts at 4.812 s, shortly before
    // this wait ends. The body keeps b1 from the first clip.
    Seconds(4.9f);
    EXPECT_EQ(Clip(), "d2_1");  // the clip plays; there is no animation to pair with it
    EXPECT_EQ(Playing(body), "b1");
    // The catalogue ends at index 2. Such an index still ends the running dance: the sound stops,
    // the picture is cleared and no timer is left to start another piece.
    dance->GenItem(9);
    EXPECT_FALSE(dance->sound->isPlaying());
    EXPECT_EQ(dance->sr->sprite(), nullptr);
    Seconds(10);
    EXPECT_FALSE(dance->sound->isPlaying());
    EXPECT_FALSE(dance->tweenDelay.IsActive());
}

TEST_F(DanceTest, PictureMouthBecomesItsRigOnlyWhenARigSkinMatches) {
    // The name is what counts here, because it equals one of the skins in TinyRig.
    AddPicture("t/mouth/1", 10, 10);
    mouthPicture->SetSprite("t/mouth/1");
    dance->GenItem(0);
    EXPECT_FALSE(mouthPicture->enabled());
    EXPECT_TRUE(mouthRig->gameObject()->activeSelf());
    EXPECT_EQ(mouthRig->GetSkeleton()->skinName(), "t/mouth/1");

    // The first dance switched the picture off. It is turned on again so that the second dance can
    // be seen to leave it alone.
    mouthPicture->SetEnabled(true);
    mouthPicture->SetSprite(Pic("mouth", 2));  // no rig skin of that name
    dance->GenItem(0);
    EXPECT_TRUE(mouthPicture->enabled());
    // A miss does not touch the rig, which keeps the skin of the earlier match.
    EXPECT_EQ(mouthRig->GetSkeleton()->skinName(), "t/mouth/1");
}

TEST_F(DanceTest, EndOfGameDanceRepeatsAtTheSongLengthAndMutedStillDances) {
    auto* card = engine::Object::Create("Card")->AddComponent<Card>();
    // Starts a build-time loop first, so there is something for the end dance to clear.
    dance->GenItem(0);
    dance->DanceEndGame(1, false, card);
    EXPECT_EQ(Clip(), "end1");
    EXPECT_TRUE(dance->sound->isPlaying());
    EXPECT_EQ(card->played, (std::vector<std::string>{"Kezzo"}));
    EXPECT_EQ(Playing(body), "");  // the build-time loop was cleared
    Seconds(2.9f);
    EXPECT_EQ(card->played.size(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(card->played.size(), 2u);  // the song is 3 s long

    // Muted here means that the source is not started at all, yet the song's length still times
    // the repeats. The third call comes at once and the fourth after 3 s.
    dance->DanceEndGame(2, true, card);
    EXPECT_FALSE(dance->sound->isPlaying());
    EXPECT_EQ(card->played.back(), "Tumbo");
    Seconds(3.1f);
    EXPECT_EQ(card->played.size(), 4u);
    EXPECT_FALSE(dance->sound->isPlaying());

    // A card that went away is skipped; an unknown song plays nothing.
    engine::DestroyImmediate(card->gameObject());
    // Runs past the next repeat after the card is destroyed, so the timer fires while its card is
    // gone.
    Seconds(3.1f);
    engine::LogCapture log;
    // The songs end at index 2. The cast is needed because a bare nullptr would not tell
    // DanceEndGame the card's type.
    dance->DanceEndGame(3, false, static_cast<Card*>(nullptr));
    EXPECT_FALSE(dance->tweenDelay.IsActive());
    EXPECT_FALSE(dance->sound->isPlaying());
}

// Sounds by name, as the content's library hands them out.
struct SongShelf : engine::Component, IDanceClips {
    std::vector<std::string> asked;
    engine::ClipPtr DanceClip(const std::string&) override { return nullptr; }
    engine::ClipPtr EndSong(const std::string& dance) override {
        asked.push_back(dance);
        // The prefix tells a clip made here from one the part already holds, such as end0.
        return engine::AudioClip::Create("song " + dance, 1, std::vector<float>(48000, 0.1f));
    }
};

TEST_F(DanceTest, ASongThePartDoesNotHoldIsAskedForWhenItPlays) {
    // Nothing passes the shelf to the dance, so the dance has to find it through the scene.
    auto* shelf = engine::Object::Create("Shelf")->AddComponent<SongShelf>();
    auto* card = engine::Object::Create("Card")->AddComponent<Card>();
    dance->soundDances.resize(1);  // only song 0 is held
    dance->DanceEndGame(0, false, card);
    EXPECT_EQ(Clip(), "end0");
    EXPECT_TRUE(shelf->asked.empty());
    // Song 2 lies beyond the shortened list, so it is requested by the name of its dance, Tumbo,
    // and not by its number. Song 0 above was held and led to no request.
    dance->DanceEndGame(2, false, card);
    EXPECT_EQ(Clip(), "song Tumbo");
    EXPECT_TRUE(dance->sound->isPlaying());
    EXPECT_EQ(shelf->asked, (std::vector<std::string>{"Tumbo"}));
}

TEST_F(DanceTest, SoundSwitchOffSilencesTheDanceSongsButTheyStillPlayAndDance) {
    ASSERT_NE(user, nullptr);
    auto* card = engine::Object::Create("Card")->AddComponent<Card>();
    // The sound switch mutes a source that keeps playing, unlike the muted argument of
    // DanceEndGame, which leaves it stopped. Both flags are therefore checked.
    user->SetSound(false);
    dance->GenItem(0);
    EXPECT_TRUE(dance->sound->isPlaying());
    EXPECT_TRUE(dance->sound->mute());
    dance->DanceEndGame(1, false, card);
    EXPECT_TRUE(dance->sound->isPlaying());
    EXPECT_TRUE(dance->sound->mute());
    EXPECT_EQ(card->played, (std::vector<std::string>{"Kezzo"}));
    user->SetSound(true);
    // The song lasts 3 s, so this wait crosses one repeat, where the switch is read again.
    Seconds(3.1f);  // the next round of the song follows the switch
    EXPECT_FALSE(dance->sound->mute());
}

TEST_F(DanceTest, InactiveSoundObjectMakesTheEndDanceSilentAndStill) {
    auto* card = engine::Object::Create("Card")->AddComponent<Card>();
    // SetUp put the sound source on the same object as the dance, so this makes the source
    // inactive too. The card then gets no animation, not even the first.
    dance->gameObject()->SetActive(false);
    dance->DanceEndGame(0, false, card);
    EXPECT_TRUE(card->played.empty());
}

}  // namespace
}  // namespace buildertest
