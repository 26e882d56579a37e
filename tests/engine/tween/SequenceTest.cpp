/*
 * Checks how a sequence places its children and callbacks in time, and how it loops, pauses,
 * restarts and dies, by stepping the library in fixed frames and comparing values and counters
 * after each stretch. A test chains children onto a sequence, advances it with Step or
 * Tweens::Update, then reads what the children's setters wrote into Prop. The first test also
 * turns callbacks into frame numbers through Timeline. Setters and callbacks refer to locals of
 * the test, so nothing may be updated once those locals are gone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

// Every position in the layout test is a multiple of this step, so each event falls on a whole
// frame: 0.25 s is frame 5.
constexpr float kFrame = 0.05f;

// Records on which frame each named event happened.
struct Timeline {
    // Raised before each update, so an event in the very first update is recorded as frame 1, not
    // 0.
    int frame = 0;
    std::map<std::string, std::vector<int>> events;
    // The closure keeps a pointer to this Timeline, which must therefore stay in place while the
    // tweens live. Each firing appends, so an event that fires twice shows up as two entries.
    std::function<void()> Mark(std::string name) {
        return [this, name] { events[name].push_back(frame); };
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            Tweens::Update(kFrame, kFrame);
        }
    }
};

Tween Linear(Prop& p, float end, float duration) {
    return Tweens::To(p.Getter(), p.Setter(), end, duration).SetEase(Ease::Linear);
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertCallbacksAndIntervals) {
    Timeline tl;
    Prop a, b, c, d;
    // Marks "name>" when the child starts and "name|" when it completes, so both ends of its span
    // can be compared.
    auto child = [&](Prop& p, float dur, const std::string& name) {
        return Linear(p, 1.0f, dur).OnStart(tl.Mark(name + ">")).OnComplete(tl.Mark(name + "|"));
    };
    Sequence s = Tweens::Sequence();
    s.Append(child(a, 0.5f, "A"))                  // [0, 0.5]
        .Append(child(b, 1.0f, "B").SetDelay(0.25f))  // [0.75, 1.75]: its delay counts from the append point
        .Join(child(c, 0.25f, "C"))                   // [0.5, 0.75]: with B's append point
        .Insert(0.2f, child(d, 0.1f, "D"))            // [0.2, 0.3]
        .AppendCallback(tl.Mark("cb1"))               // 1.75
        .InsertCallback(0.1f, tl.Mark("cb0"))         // 0.1
        .AppendInterval(0.5f)                          // ends at 2.25
        .PrependInterval(0.25f)                        // everything 0.25 later, ends at 2.5
        .OnComplete(tl.Mark("seq|"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // children belong to the sequence

    // The prepended interval moved A to [0.25, 0.75], so at 0.5 s it has run 0.25 of its 0.5 s.
    tl.Run(10);  // t = 0.5: A is halfway
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    // Frame 55 in all, five past the end at frame 50, so a late or repeated event would be
    // recorded too.
    tl.Run(45);
    // Each frame is the position plus the prepended 0.25 s, divided by kFrame. B starts at 0.75 +
    // 0.25 = 1.0 s, which is frame 20, and ends at 2.0 s, frame 40. The single entries also prove
    // that nothing fired twice.
    const std::map<std::string, std::vector<int>> expected = {
        {"A>", {5}},  {"A|", {15}}, {"D>", {9}},  {"D|", {11}}, {"C>", {15}},  {"C|", {20}},
        {"B>", {20}}, {"B|", {40}}, {"cb0", {7}}, {"cb1", {40}}, {"seq|", {50}},
    };
    EXPECT_EQ(tl.events, expected);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    Prop a;
    // The handle is kept so that the child can be addressed after the sequence has taken it over.
    Tween child = Linear(a, 1.0f, 1.0f);
    Sequence s = Tweens::Sequence().Append(child);
    child.Pause().Play();  // no say over a nested tween's clock
    s.Pause();
    Tweens::Update(0.5f, 0.5f);
    EXPECT_EQ(a.sets, 0);
    s.Play();
    Tweens::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    // Adding it elsewhere too, or a started tween, is refused.
    LogCapture log;
    Prop other;
    Tween started = Linear(other, 1.0f, 1.0f);
    // Gets the second tween going, so that it breaks the "before it starts" rule below.
    Tweens::Update(0.1f, 0.1f);
    // Child already belongs to s and the other tween is running. Together with s2 appended to
    // itself, that makes three refusals with the same message, and s2 keeps a length of zero.
    Sequence s2 = Tweens::Sequence().Append(child).Append(started);
    s2.Append(s2);
    EXPECT_EQ(log.Count("Tween: a tween can be added to one sequence only, before it starts"), 3);
    EXPECT_FLOAT_EQ(s2.Duration(), 0.0f);
}

// One loop lasts 0.5 s and holds a callback at each end, so three loops make six calls, three
// steps and one completion.
TEST_F(TweenTest, RestartLoopingSequenceReplaysChildrenAndCallbacks) {
    Prop a;
    int calls = 0, steps = 0, completes = 0;
    Tweens::Sequence()
        .Append(Linear(a, 1.0f, 0.5f))
        .InsertCallback(0.0f, [&] { ++calls; })
        .AppendCallback([&] { ++calls; })
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_EQ(calls, 1);
    // Now at 0.75 s. Crossing 0.5 s fired the end callback of the first loop and the start
    // callback of the second, which takes calls from 1 to 3.
    Step(0.25f, 2);  // into the second loop: the child starts over
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(steps, 1);
    Step(0.25f, 10);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(a.value, 1.0f);
}

TEST_F(TweenTest, YoyoShakeSequenceEndsWhereItStarted) {
    // Rotate to -5, +5 and 0 about z, 0.05 s each, ten legs back and forth.
    Vec3 rot{0, 0, 0};
    auto get = [&] { return rot; };
    auto set = [&](Vec3 v) { rot = v; };
    int completes = 0;
    Sequence s = Tweens::Sequence()
                     .Append(Tweens::Rotate(get, set, Vec3{0, 0, -5}, 0.05f).SetEase(Ease::Linear))
                     .Append(Tweens::Rotate(get, set, Vec3{0, 0, 5}, 0.05f).SetEase(Ease::Linear))
                     .Append(Tweens::Rotate(get, set, Vec3{0, 0, 0}, 0.05f).SetEase(Ease::Linear))
                     .SetLoops(10, LoopType::Yoyo)
                     .OnComplete([&] { ++completes; });
    // At 0.075 s the first rotation is over and the second, which starts from the -5 it left
    // behind, is half done.
    Step(0.025f, 3);
    EXPECT_NEAR(rot.z, 0.0f, 1e-4f);  // halfway from -5 to +5
    Step(0.025f, 3);
    EXPECT_NEAR(rot.z, 0.0f, 1e-4f);  // end of the first leg
    Step(0.025f, 2);                  // the second leg runs the timeline backwards: 0 -> +5
    EXPECT_NEAR(rot.z, 5.0f, 1e-4f);
    // At 0.25 s, 0.1 s into the backward leg, the middle rotation has been undone and z is at its
    // start, -5.
    Step(0.025f, 2);
    EXPECT_NEAR(rot.z, -5.0f, 1e-4f);
    // 59 frames in all, or 1.475 s: one frame short of ten legs of 0.15 s.
    Step(0.025f, 49);
    EXPECT_EQ(completes, 0);
    // The 60th frame reaches 1.5 s and one more allows for rounding. An even number of legs ends
    // at the start of the timeline.
    Step(0.025f, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(rot, (Vec3{0, 0, 0}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, IdleSequenceWithLargestLoopCountPausesAndResumes) {
    Prop a, b;
    Sequence idle = Tweens::Sequence()
                        .Append(Linear(a, 1.0f, 0.5f).SetLoops(INT_MAX, LoopType::Yoyo))
                        .Join(Linear(b, 2.0f, 0.25f).SetLoops(INT_MAX, LoopType::Restart));
    // The longer child sets the length: 0.5 s times INT_MAX for a, against 0.25 s times INT_MAX
    // for b. The product is taken in double and narrowed once.
    EXPECT_FLOAT_EQ(idle.Duration(), static_cast<float>(0.5 * 2147483647.0));
    // 500.125 s in all. For a that is 1000 legs plus 0.125 of 0.5 s, on a forward leg, so 0.25.
    // For b it is 2000 loops plus half of one, so 1.0 of 2.
    Step(0.125f, 4001);  // 1000 legs of a and a bit
    EXPECT_NEAR(a.value, 0.25f, 1e-3f);
    EXPECT_NEAR(b.value, 1.0f, 1e-3f);
    idle.Pause();
    Step(0.125f, 3);
    EXPECT_NEAR(a.value, 0.25f, 1e-3f);
    idle.Play();
    Step(0.125f);
    EXPECT_NEAR(a.value, 0.5f, 1e-3f);
    EXPECT_TRUE(idle.IsPlaying());
}

TEST_F(TweenTest, KillingASequenceKillsItsChildren) {
    // What must hold after Kill(complete): a plain kill freezes values and fires neither counted
    // callback, while a completing one runs the rest of the timeline first.
    struct Case {
        bool complete;
        float expectedA, expectedB;
        int expectedCallbacks;
    };
    for (const Case& c : {Case{false, 1.0f, 0.0f, 0}, Case{true, 1.0f, 1.0f, 2}}) {
        Tweens::Reset();
        Prop a, b;
        int callbacks = 0, childKills = 0;
        Tween ca = Linear(a, 1.0f, 0.5f);
        Tween cb = Linear(b, 1.0f, 0.5f).OnKill([&] { ++childKills; });
        Sequence s = Tweens::Sequence().Append(ca).Append(cb).AppendCallback([&] { ++callbacks; }).OnComplete([&] {
            ++callbacks;
        });
        // Stops exactly between the children: a is done and b still has its start value, so only a
        // completing kill can bring b to 1.
        Step(0.5f);
        s.Kill(c.complete);
        SCOPED_TRACE(c.complete);
        EXPECT_EQ(a.value, c.expectedA);
        EXPECT_EQ(b.value, c.expectedB);
        EXPECT_EQ(callbacks, c.expectedCallbacks);
        EXPECT_EQ(childKills, 1);
        EXPECT_FALSE(ca.IsActive());
        EXPECT_FALSE(cb.IsActive());
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        // The setter count must stay put on later frames, which shows the dead child is no longer
        // driven.
        const int sets = b.sets;
        Step(0.5f);
        EXPECT_EQ(b.sets, sets);
    }
}

TEST_F(TweenTest, SequenceSkipsAChildWhoseOwnerDied) {
    auto owner = std::make_unique<Trackable>();
    Prop a, b;
    int aCallbacks = 0;
    Sequence s = Tweens::Sequence()
                     .Append(Linear(a, 1.0f, 0.5f).SetLink(owner.get()).OnUpdate([&] { ++aCallbacks; }))
                     .Join(Linear(b, 1.0f, 0.5f));
    Step(0.25f);
    // Baseline from the frame in which the owner still lived. The next frame must add no setter
    // call and no update callback for a, while b runs on and the sequence finishes.
    const int sets = a.sets;
    aCallbacks = 0;
    owner.reset();
    Step(0.25f);
    EXPECT_EQ(a.sets, sets);
    EXPECT_EQ(aCallbacks, 0);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceDelayAndRealTime) {
    Prop a;
    int started = 0;
    // SetUpdate(true) puts the whole sequence on real time, the delay and the child included.
    Tweens::Sequence().Append(Linear(a, 1.0f, 1.0f)).SetDelay(0.5f).SetUpdate(true).OnStart([&] { ++started; });
    Step(0.25f, 1, 0.0f);  // frozen game clock: real time still runs
    EXPECT_EQ(started, 0);
    // 0.75 s of real time less the 0.5 s delay leaves 0.25 s of the child, so the rest of the
    // starting frame is not lost.
    Step(0.25f, 2, 0.0f);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(a.value, 0.25f);
}

TEST_F(TweenTest, KillAllFromASequenceCallbackStopsTheRestOfTheFrame) {
    Prop a, later;
    int afterCalls = 0;
    // Both callbacks sit at time zero and would fire in the same frame. The kill in the first must
    // hold back the second, the child after them and the separate tween created below.
    Tweens::Sequence()
        .AppendCallback([] { Tweens::KillAll(); })
        .AppendCallback([&] { ++afterCalls; })
        .Append(Linear(a, 1.0f, 0.5f));
    Linear(later, 1.0f, 0.5f);
    Step(0.1f);
    EXPECT_EQ(afterCalls, 0);
    EXPECT_EQ(a.sets, 0);
    EXPECT_EQ(later.sets, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Still in working order.
    Linear(later, 1.0f, 0.5f);
    Step(0.5f);
    EXPECT_EQ(later.value, 1.0f);
}

TEST_F(TweenTest, KeptAliveSequenceReplaysFromTheStart) {
    Prop a, b;
    int calls = 0, completes = 0;
    Sequence s = Tweens::Sequence()
                     .AppendCallback([&] { ++calls; })
                     .Append(Linear(a, 1.0f, 0.5f))
                     .Append(Linear(b, 1.0f, 0.5f))
                     .SetAutoKill(false)
                     .OnComplete([&] { ++completes; });
    // 1.25 s covers the 1 s timeline. With auto-kill off the finished sequence stays active, which
    // Restart relies on.
    Step(0.25f, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(s.IsActive());
    s.Restart();
    EXPECT_EQ(a.value, 0.0f);  // children are back at their start at once
    EXPECT_EQ(b.value, 0.0f);
    // 0.75 s into the replay: a is finished, b is halfway and the opening callback has fired a
    // second time.
    Step(0.25f, 3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    s.Complete();
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(completes, 2);
    // Completing does not remove a sequence with auto-kill off, so it takes an explicit kill to
    // bring the active count to zero.
    s.Kill();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::test
