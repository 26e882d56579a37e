/*
 * Plays animations of a small test rig on numbered tracks and checks the clocks, the events and
 * the resulting pose. Each test puts entries on tracks through AnimationState, steps time with
 * Run, and reads the bones, slots or draw list of the skeleton. Time and pose are separate: Update
 * moves the clocks, and the skeleton shows the result once Pose has applied the state and rebuilt
 * the world transforms. A listener set before every test records the events as text in one shared
 * list, so tests can check both how often and in which order they came.
 */
#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/skeleton/TestRig.h"

using namespace engine;

namespace {

struct Fixture : ::testing::Test {
    // Must stay declared before skeleton and state: members are initialised in declaration order,
    // and both are built from this pointer.
    std::shared_ptr<SkeletonData> data = testrig::Make();
    Skeleton skeleton{data};
    AnimationState state{data};
    std::vector<std::string> events;  // "Start swing", "End hop", ...

    void SetUp() override {
        state.AddListener([this](TrackEvent type, TrackEntry& e) {
            // Indexed by the numeric value of the event, so the order of these names must match
            // the order of the TrackEvent enumerators.
            static const char* names[] = {"Start", "Interrupt", "Complete", "End"};
            events.push_back(std::string(names[int(type)]) + " " + std::string(e.animationName()));
        });
    }
    // Steps in small frames, like the game loop.
    void Run(float seconds, float frame = 0.05f) {
        // The small slack absorbs float rounding in the summed time. Without it a sum just short
        // of the target would add one more frame. A duration that is not a multiple of the frame
        // is rounded up to whole frames.
        for (float t = 0; t < seconds - 1e-5f; t += frame) state.Update(frame);
        Pose();
    }
    void Pose() {
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    float ArmRotation() const { return skeleton.bones()[1].rotation; }
    float RootY() const { return skeleton.bones()[0].y; }
    int Count(const std::string& what) const { return int(std::count(events.begin(), events.end(), what)); }
};

TEST_F(Fixture, LoopingEntryCompletesOnEveryLoop) {
    // Swing lasts 1 s, so 3.2 s pass the loop ends at 1, 2 and 3. The track time keeps growing,
    // while the animation time wraps to 0.2, where the arm stands at 0.2 * 90 = 18 degrees.
    TrackEntry* e = state.SetAnimation(0, "swing", true);
    ASSERT_NE(e, nullptr);
    int completes = 0;
    e->onComplete = [&](TrackEntry&) { ++completes; };
    Run(3.2f);
    EXPECT_EQ(completes, 3);
    EXPECT_NEAR(e->trackTime(), 3.2f, 1e-3f);
    EXPECT_NEAR(e->animationTime(), 0.2f, 1e-3f);
    EXPECT_NEAR(ArmRotation(), 18, 0.1f);
}

TEST_F(Fixture, OneShotCompletesOnceAndHoldsItsLastFrame) {
    state.SetAnimation(0, "hop", false);
    // Runs well past the 0.5 s of hop: the entry stays on its track in the last pose, y = 10, and
    // ending it would take a replacement or a clear.
    Run(2);
    EXPECT_EQ(Count("Complete hop"), 1);
    EXPECT_FLOAT_EQ(RootY(), 10);
    EXPECT_EQ(Count("End hop"), 0);
}

TEST_F(Fixture, EveryEntryEndsExactlyOnce) {
    std::vector<int> ends;
    auto track = [&](TrackEntry* e) {
        ASSERT_NE(e, nullptr);
        // The callback keeps an index and not a pointer to its counter, because later push_back
        // calls may move the vector's storage.
        size_t i = ends.size();
        ends.push_back(0);
        e->onEnd = [&ends, i](TrackEntry&) { ++ends[i]; };
    };
    track(state.SetAnimation(0, "swing", true));
    track(state.AddAnimation(0, "hop", false, 0));   // queued, never started
    track(state.AddAnimation(0, "fade", false, 0));  // queued, never started
    track(state.SetAnimation(0, "step", false));     // replaces swing, discards the queue
    track(state.SetAnimation(1, "hop", false));
    state.ClearTrack(1);
    // Set only now, so the replacement on track 0 above is not a crossfade, while the one on track
    // 2 below leaves two live entries on one track.
    state.defaultMix = 0.5f;
    track(state.SetAnimation(2, "swing", true));
    track(state.SetAnimation(2, "hop", true));  // swing keeps fading out under hop
    state.ClearTracks();
    // Comparing with a vector of ones catches a missing End as well as a doubled one.
    EXPECT_EQ(ends, std::vector<int>(ends.size(), 1));
    EXPECT_EQ(Count("Start fade"), 0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    Pose();
    EXPECT_FLOAT_EQ(ArmRotation(), 0);  // cleared tracks leave the setup pose
}

TEST_F(Fixture, QueuedEntryStartsWhenThePreviousCompletes) {
    state.SetAnimation(0, "hop", false);
    TrackEntry* next = state.AddAnimation(0, "swing", true, 0);
    ASSERT_NE(next, nullptr);
    // A delay of 0 after a one-shot is resolved to the length of the previous entry, here 0.5 s.
    EXPECT_FLOAT_EQ(next->delay(), 0.5f);
    Run(0.45f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "hop");
    // Brings the total to 0.55 s: hop completes at 0.5, and the remaining 0.05 s goes to the next
    // entry.
    Run(0.1f);
    ASSERT_EQ(state.GetCurrent(0), next);
    // Completion, then the hand-over, in that order; the overshoot is kept.
    std::vector<std::string> tail(events.end() - 4, events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Complete hop", "Interrupt hop", "End hop", "Start swing"}));
    EXPECT_NEAR(next->trackTime(), 0.05f, 1e-4f);
}

TEST_F(Fixture, QueueAfterALoopingEntryWaitsForTheEndOfItsCurrentLoop) {
    TrackEntry* cur = state.SetAnimation(0, "swing", true);
    Run(1.3f);
    TrackEntry* next = state.AddAnimation(0, "hop", false, 0);
    // At 1.3 s the 1 s loop is in its second round, which ends at 2.0. The two runs below stop at
    // 1.95 and 2.05, on either side of that moment.
    EXPECT_FLOAT_EQ(next->delay(), 2.0f);
    Run(0.65f);
    EXPECT_EQ(state.GetCurrent(0), cur);
    Run(0.1f);
    EXPECT_EQ(state.GetCurrent(0), next);
    // A positive delay counts from the previous entry's start.
    TrackEntry* later = state.AddAnimation(0, "fade", false, 0.2f);
    EXPECT_FLOAT_EQ(later->delay(), 0.2f);
}

TEST_F(Fixture, CallbacksMayDriveTheStateReentrantly) {
    TrackEntry* hop = state.SetAnimation(0, "hop", false);
    TrackEntry* swing = nullptr;
    // Replaces the entry whose own callback is running, in the middle of Update. Hop must still
    // end once, and the new entry must remain current.
    hop->onComplete = [&](TrackEntry&) {
        swing = state.SetAnimation(0, "swing", true);
        // Clearing another track from inside the callback is fine too.
        state.ClearTrack(1);
    };
    state.SetAnimation(1, "fade", true);
    Run(0.6f);
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(state.GetCurrent(0), swing);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_EQ(Count("End hop"), 1);
    EXPECT_EQ(Count("End fade"), 1);

    // A listener that throws is logged and does not stop the others.
    LogCapture log;
    // The throwing callback belongs to the entry, while the events list is filled by the listener
    // on the state, so a recorded End shows that the second one still ran.
    swing->onEnd = [](TrackEntry&) { throw std::runtime_error("boom"); };
    state.ClearTrack(0);
    EXPECT_TRUE(log.Contains("[Exception]boom"));
    EXPECT_EQ(Count("End swing"), 1);
}

TEST_F(Fixture, UnknownNamesAndBadTracksAreLoggedAndChangeNothing) {
    state.SetAnimation(0, "swing", true);
    LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "moonwalk", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "moonwalk", true, 0), nullptr);
    // The two indices lie just outside the valid range, which runs from 0 to kMaxTracks - 1.
    EXPECT_EQ(state.SetAnimation(-1, "swing", true), nullptr);
    EXPECT_EQ(state.SetAnimation(AnimationState::kMaxTracks, "swing", true), nullptr);
    EXPECT_EQ(log.Count("moonwalk"), 2);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "swing");
    EXPECT_EQ(Count("End swing"), 0);
}

TEST_F(Fixture, ClearingWithAMixFadesTheTrackOutThenClearsIt) {
    state.SetAnimation(0, "hop", false);
    Run(0.5f);
    ASSERT_FLOAT_EQ(RootY(), 10);
    // An empty animation becomes the current entry and hop fades out beneath it. Hop ends, and the
    // track becomes null, only when the 0.4 s mix is over; halfway through, y is 10 * 0.5 = 5.
    state.ClearTracks(0.4f);
    EXPECT_TRUE(state.GetCurrent(0)->isEmptyAnimation());
    Run(0.2f);
    EXPECT_NEAR(RootY(), 5, 0.01f);
    EXPECT_EQ(Count("End hop"), 0);
    Run(0.2f);
    EXPECT_NEAR(RootY(), 0, 1e-4f);
    EXPECT_EQ(Count("End hop"), 1);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(Fixture, CrossfadeBlendsBothEntriesAndEndsTheOldOne) {
    state.defaultMix = 0.2f;
    state.SetAnimation(0, "hop", false);
    Run(0.5f);                           // root y = 10
    TrackEntry* s = state.SetAnimation(0, "swing", false);
    EXPECT_FLOAT_EQ(s->mixDuration, 0.2f);
    // The pair is directional, from swing to hop. The fade from hop to swing already under way
    // keeps its 0.2 s, and the pair value is used by the last check of this test.
    state.SetMix("swing", "hop", 0);     // pair mix beats the default
    Run(0.1f);
    EXPECT_NEAR(RootY(), 5, 0.01f);      // hop half faded
    EXPECT_NEAR(ArmRotation(), 4.5f, 0.05f);  // swing at 9 deg, half weight
    EXPECT_EQ(Count("Interrupt hop"), 1);
    Run(0.1f);
    EXPECT_NEAR(RootY(), 0, 1e-4f);
    EXPECT_EQ(Count("End hop"), 1);
    EXPECT_EQ(state.SetAnimation(0, "hop", false)->mixDuration, 0);
}

TEST_F(Fixture, HigherTracksLayerOverLowerOnesWithTheirAlpha) {
    state.SetAnimation(0, "swing", false)->SetTrackTime(1);  // arm 90
    TrackEntry* top = state.SetAnimation(1, "swing", false);   // arm 0 at time 0
    top->alpha = 0.25f;
    Pose();
    // The upper track moves the arm a quarter of the way from 90 towards its own 0: 90 - 0.25 * 90
    // = 67.5.
    EXPECT_NEAR(ArmRotation(), 67.5f, 1e-3f);
}

TEST_F(Fixture, TimeScalesMultiplyAndTrackTimeCanBeSet) {
    struct Case {
        float stateScale, entryScale, seconds, expectTrackTime;
    };
    const Case cases[] = {{1, 1, 0.4f, 0.4f}, {2, 1, 0.4f, 0.8f}, {1, 0.5f, 0.4f, 0.2f},
                          {2, 0.25f, 0.4f, 0.2f}, {0, 1, 0.4f, 0}};
    for (const Case& c : cases) {
        // A fresh state for each case keeps scales and clocks from carrying over. The expected
        // time is seconds * state scale * entry scale, for example 0.4 * 2 * 0.25 = 0.2.
        AnimationState st(data);
        st.timeScale = c.stateScale;
        TrackEntry* e = st.SetAnimation(0, "swing", true);
        e->timeScale = c.entryScale;
        for (int i = 0; i < 8; ++i) st.Update(c.seconds / 8);
        EXPECT_NEAR(e->trackTime(), c.expectTrackTime, 1e-4f) << c.stateScale << " " << c.entryScale;
    }
    TrackEntry* e = state.SetAnimation(0, "swing", true);
    e->SetTrackTime(0.5f);
    Pose();
    EXPECT_NEAR(ArmRotation(), 45, 1e-3f);
    // Jumping the clock does not count as playing through a loop end.
    e->SetTrackTime(2.5f);
    // Moves from 2.5 to 2.51, which crosses no loop end; the ends at 1 and 2 were jumped over and
    // must not be reported.
    state.Update(0.01f);
    EXPECT_EQ(Count("Complete swing"), 0);
}

TEST_F(Fixture, SteppedKeysAttachmentsAndColoursFollowTheAnimation) {
    state.SetAnimation(0, "step", false);
    // Uses at() so that an empty draw list throws and fails the test instead of reading past the
    // end.
    auto shown = [&] { return std::string(skeleton.drawList().items.at(0).picture); };
    // The stepped key holds x at 0 until 0.5 s. The runs stop at 0.45 and 0.55, so an interpolated
    // value would show up in the first check.
    Run(0.45f);
    EXPECT_FLOAT_EQ(skeleton.bones()[0].x, 0);
    EXPECT_EQ(shown(), "glove/default");
    Run(0.1f);
    EXPECT_FLOAT_EQ(skeleton.bones()[0].x, 8);
    EXPECT_EQ(shown(), "glove/fist");

    state.SetAnimation(0, "fade", false)->SetTrackTime(0.5f);
    Pose();
    EXPECT_NEAR(skeleton.slots()[0].color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(skeleton.bones()[2].scaleX, 2, 1e-4f);
    EXPECT_EQ(shown(), "glove/default");  // attachment back to setup once "step" is gone
}

TEST_F(Fixture, DelayedStartOnAnEmptyTrackAndEmptyQueueEntries) {
    TrackEntry* e = state.AddAnimation(0, "hop", false, 0.3f);
    // The entry is only waiting out its 0.3 s delay here, so its clock stands still and it does
    // not pose the root. After 0.4 s in total its clock reads 0.4 - 0.3 = 0.1.
    Run(0.2f);
    EXPECT_FLOAT_EQ(e->trackTime(), 0);
    Pose();
    EXPECT_FLOAT_EQ(RootY(), 0);
    Run(0.2f);
    EXPECT_NEAR(e->trackTime(), 0.1f, 1e-4f);
    // Fade out after the hop finishes.
    state.AddEmptyAnimation(0, 0.2f, 0);
    Run(0.5f);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(Count("End hop"), 1);
}

}  // namespace
