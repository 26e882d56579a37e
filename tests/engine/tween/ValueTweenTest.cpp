/*
 * Checks single tweens: when the start value is read, what value a tween ends on, how loops,
 * delays and the two clocks count, and what handles and callbacks may do while tweens run or after
 * they die. Each test creates tweens on local values, moves time with Step and compares values,
 * callback counts and the number of active tweens. Tests that run a table of cases call
 * Tweens::Reset first, so that no tween of one case reaches into the next. Where a tween has
 * finished, values are compared exactly; partway through, mostly with a tolerance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

// The start value changes between creation and the first update to tell the two readings apart:
// from 0 the halfway value is 20 * 0.75 = 15, from 10 it would be 17.5.
TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartIsReadAtFirstUpdate) {
    Prop p;
    p.value = 10;
    Tween t = Tweens::To(p.Getter(), p.Setter(), 20.0f, 1.0f);
    EXPECT_EQ(p.sets, 0);  // nothing happens on creation
    p.value = 0;           // the start is whatever the value is when the tween starts
    Step(0.5f);
    EXPECT_NEAR(p.value, 15.0f, 1e-4f);  // OutQuad(0.5) = 0.75
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, DelayPostponesStartAndCapture) {
    Prop p;
    int starts = 0;
    Tweens::To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
        ++starts;
    });
    Step(0.25f);
    p.value = 0.5f;  // changed during the delay: becomes the start value
    // 0.45 s in all, still inside the 0.5 s delay, so neither the setter nor OnStart may have run.
    Step(0.2f);
    EXPECT_EQ(p.sets, 0);
    EXPECT_EQ(starts, 0);
    Step(0.3f);  // 0.25 s into the tween; the leftover of the frame is not lost
    EXPECT_EQ(starts, 1);
    // The start captured after the delay is 0.5, and a quarter of the way to 1 gives 0.625.
    EXPECT_NEAR(p.value, 0.5f + 0.5f * 0.25f, 1e-4f);
    Step(0.3f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, ZeroSecondTweenLandsOnTheNextUpdateEvenWithoutTime) {
    Prop p;
    int completes = 0;
    Tween t = Tweens::To(p.Getter(), p.Setter(), 1.0f, 0.0f).OnComplete([&] { ++completes; });
    EXPECT_EQ(p.sets, 0);
    EXPECT_EQ(p.value, 0.0f);
    // A frame of zero length is enough: the tween is finished by being updated, not by time
    // passing.
    Step(0.0f);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    Step(0.1f);
    EXPECT_EQ(completes, 1);
}

// Awkward starts and frame lengths must still end on exactly the asked value.
struct ExactCase {
    float start, end, duration, dt;
};

TEST_F(TweenTest, FinishedTweenSetsExactlyTheEndValue) {
    const ExactCase cases[] = {
        {0.1f, 1.0f, 0.3f, 1.0f / 60}, {0.0f, 1.0f, 0.15f, 0.016f}, {1.0f, 0.0f, 0.1f, 0.033f},
        {0.3f, 0.7f, 1.0f, 0.1f},      {-5.0f, 1.1f, 0.25f, 0.07f}, {0.2f, 1.0f, 0.5f, 0.016f},
    };
    // Covers plain curves as well as ones that overshoot or bounce, where the last computed value
    // is least likely to hit the end by itself.
    const Ease eases[] = {Ease::OutQuad, Ease::Linear, Ease::OutBack, Ease::InOutBounce, Ease::OutElastic};
    for (const ExactCase& c : cases) {
        for (Ease e : eases) {
            Tweens::Reset();
            Prop p;
            p.value = c.start;
            // The setters below hold references to these locals, so the tweens must be finished
            // before the loop body ends, which the active count confirms.
            Vec3 v3{c.start, c.start, c.start};
            Color col{c.start, c.start, c.start, c.start};
            Tweens::To(p.Getter(), p.Setter(), c.end, c.duration).SetEase(e);
            Tweens::To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{c.end, -c.end, c.end}, c.duration).SetEase(e);
            Tweens::To([&] { return col; }, [&](Color v) { col = v; }, Color{c.end, c.end, c.end, c.end}, c.duration)
                .SetEase(e);
            // The cast drops the fraction and the two extra frames make up for it and for
            // rounding: 0.15 s at 0.016 s gives 9 + 2 = 11 frames, or 0.176 s.
            Step(c.dt, static_cast<int>(c.duration / c.dt) + 2);
            SCOPED_TRACE(std::string(EaseName(e)) + " to " + std::to_string(c.end));
            // Compared without tolerance on purpose: start + (end - start) can differ from end in
            // float arithmetic, so the last frame has to deliver the end value itself.
            EXPECT_EQ(p.value, c.end);
            EXPECT_EQ(v3, (Vec3{c.end, -c.end, c.end}));
            EXPECT_EQ(col, (Color{c.end, c.end, c.end, c.end}));
            EXPECT_EQ(Tweens::ActiveCount(), 0);
        }
    }
}

TEST_F(TweenTest, VirtualFromToAndIntTweens) {
    std::vector<float> seen;
    Tweens::Virtual(0.0f, 2.0f, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    // FromTo takes no getter, so this value must not matter: a quarter of the way is (1, -1),
    // counted from the given start.
    Vec2 pos{9, 9};
    Tweens::FromTo([&](Vec2 v) { pos = v; }, Vec2{0, 0}, Vec2{4, -4}, 1.0f).SetEase(Ease::Linear);
    // The setter writes here and not into counter, so the getter keeps returning 100 and 125 is a
    // quarter of the way to 200.
    int shown = -1;
    int counter = 100;
    Tweens::ToInt([&] { return counter; }, [&](int v) { shown = v; }, 200, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    // An assertion rather than an expectation, because the next line indexes the vector.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 0.5f);
    EXPECT_EQ(pos, (Vec2{1, -1}));
    EXPECT_EQ(shown, 125);
    Step(0.25f, 3);
    EXPECT_EQ(seen.back(), 2.0f);
    EXPECT_EQ(pos, (Vec2{4, -4}));
    EXPECT_EQ(shown, 200);
}

TEST_F(TweenTest, CustomCurveEase) {
    Prop p;
    // A bump that returns to the start: the curve's own shape is honoured...
    Tweens::To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetEase([](float t) { return 4 * t * (1 - t); });
    Step(0.5f);
    EXPECT_NEAR(p.value, 1.0f, 1e-5f);
    // The curve gives 4 * 0.75 * 0.25 = 0.75 here and would give 0 at the end, where the tween
    // sets 1 all the same.
    Step(0.25f);
    EXPECT_NEAR(p.value, 0.75f, 1e-5f);
    Step(0.25f);  // ...and the finished tween still lands on its end value.
    EXPECT_EQ(p.value, 1.0f);
}

TEST_F(TweenTest, RotationModes) {
    // The x axis tests the short way round, 20 degrees forward instead of 340 back. The second
    // rotation uses the mode that keeps whole turns.
    Vec3 fast{350, 0, 90}, beyond{0, 0, 0};
    Tween f = Tweens::Rotate([&] { return fast; }, [&](Vec3 v) { fast = v; }, Vec3{10, 0, -90}, 1.0f)
                  .SetEase(Ease::Linear);
    Tween b = Tweens::Rotate([&] { return beyond; }, [&](Vec3 v) { beyond = v; }, Vec3{0, 0, 1080}, 1.0f,
                             RotateMode::FastBeyond360)
                  .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(fast.x, 360.0f, 1e-3f);  // 350 -> 10 crosses 360, not back through 180
    EXPECT_NEAR(fast.z, 0.0f, 1e-3f);    // 90 -> -90: 180 either way, per axis
    EXPECT_NEAR(beyond.z, 540.0f, 1e-3f);  // one and a half turns
    Step(0.5f);
    // At the end x is the 10 that was asked for, not the equivalent 370 that the path over 360
    // leads to.
    EXPECT_EQ(fast, (Vec3{10, 0, -90}));
    EXPECT_EQ(beyond, (Vec3{0, 0, 1080}));
    EXPECT_FALSE(f.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, CallbackOrderOverALoopingTween) {
    std::vector<std::string> log;
    Prop p;
    Tweens::To(p.Getter(), p.Setter(), 1.0f, 0.5f)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    // Two loops of 0.5 s take four frames and the fifth finds the tween gone. In the last frame
    // the order is update, step, complete, kill, so a kill handler can rely on completion having
    // been reported.
    Step(0.25f, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "step", "update", "update", "step",
                                             "complete", "kill"}));
}

// ---- loops ------------------------------------------------------------------

struct LoopCase {
    // A count of 0 behaves like 1: one step, one completion and the length of a single loop.
    int loops;
    LoopType type;
    // Value at rest for a tween from 0 to 1. Restart ends on 1, Yoyo on 1 after an odd number of
    // legs and on 0 after an even one, and Incremental adds the distance once per loop, so three
    // loops end on 3.
    float expectedEnd;
    int expectedSteps;
};

TEST_F(TweenTest, LoopCountsAndEndValues) {
    const LoopCase cases[] = {
        {1, LoopType::Restart, 1, 1},     {3, LoopType::Restart, 1, 3},     {0, LoopType::Restart, 1, 1},
        {6, LoopType::Yoyo, 0, 6},        {5, LoopType::Yoyo, 1, 5},        {2, LoopType::Yoyo, 0, 2},
        {3, LoopType::Incremental, 3, 3},
    };
    for (const LoopCase& c : cases) {
        Tweens::Reset();
        Prop p;
        int steps = 0, completes = 0;
        Tween t = Tweens::To(p.Getter(), p.Setter(), 1.0f, 0.1f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        EXPECT_FLOAT_EQ(t.Duration(), 0.1f * std::max(c.loops, 1));
        // Four frames make one 0.1 s loop, and two more allow for rounding. Six loops get 26
        // frames, 0.65 s for a length of 0.6 s.
        Step(0.025f, 4 * std::max(c.loops, 1) + 2);
        SCOPED_TRACE(testing::Message() << c.loops << " loops of type " << static_cast<int>(c.type));
        EXPECT_EQ(p.value, c.expectedEnd);
        EXPECT_EQ(steps, c.expectedSteps);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, YoyoLegsGoThereAndBack) {
    Prop p;
    Tweens::To(p.Getter(), p.Setter(), 1.1f, 0.1f).SetEase(Ease::Linear).SetLoops(6, LoopType::Yoyo);
    // Set after creation but before the first update, so the legs run between 1.0 and 1.1.
    p.value = 1.0f;
    std::vector<float> peaks;
    // Two half-leg frames per pass, so each value is taken right at the end of a leg. The exact
    // comparison below requires that turning points, and not just the final end, carry no rounding
    // error.
    for (int i = 0; i < 6; ++i) {
        Step(0.05f);
        Step(0.05f);
        peaks.push_back(p.value);
    }
    // Legs end alternately on the end and the start: three bumps, back at rest.
    EXPECT_EQ(peaks, (std::vector<float>{1.1f, 1.0f, 1.1f, 1.0f, 1.1f, 1.0f}));
}

TEST_F(TweenTest, LargestLoopCountDoesNotOverflow) {
    Prop p;
    int steps = 0;
    Tween t = Tweens::To(p.Getter(), p.Setter(), 1.0f, 0.25f)
                  .SetEase(Ease::Linear)
                  .SetLoops(INT_MAX, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; });
    // With true the length includes the loops, with false it is that of one leg. The expected
    // product is worked out in double, where INT_MAX is exact, and narrowed at the end.
    EXPECT_DOUBLE_EQ(t.Duration(true), static_cast<float>(0.25 * 2147483647.0));
    EXPECT_FLOAT_EQ(t.Duration(false), 0.25f);
    // 2001 frames of 0.125 s are 250.125 s. 1000 legs take 250 s, and the rest is half of a
    // forward leg, so the value is 0.5.
    Step(0.125f, 2001);  // 1000 legs and a half
    EXPECT_EQ(steps, 1000);
    EXPECT_EQ(t.CompletedLoops(), 1000);
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    // Completing jumps to the very end: an odd number of legs ends on the end value.
    t.Complete();
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    Prop p;
    int steps = 0;
    Tween t = Tweens::To(p.Getter(), p.Setter(), 1.0f, 0.5f).SetLoops(-1, LoopType::Restart).OnStepComplete([&] {
        ++steps;
    });
    // A negative loop count means no end, and the length is reported as infinity rather than as a
    // large number.
    EXPECT_TRUE(std::isinf(t.Duration()));
    // 100 s at 0.5 s per loop makes 200 steps, and the tween must still be playing afterwards.
    Step(0.1f, 1000);
    EXPECT_EQ(steps, 200);
    EXPECT_TRUE(t.IsPlaying());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

// ---- kill and complete ----------------------------------------------------------

int kKillTag = 0;

// One way to end a tween, with the value and callback order it must leave behind. Plain kills keep
// the halfway value, completing ones jump to the end and report completion before the kill.
struct KillCase {
    const char* name;
    void (*act)(Tween&);
    float expectedValue;
    const char* expectedLog;
};

TEST_F(TweenTest, KillCompleteAndCompleteCall) {
    const KillCase cases[] = {
        {"Kill()", [](Tween& t) { t.Kill(); }, 0.5f, "kill"},
        {"Kill(true)", [](Tween& t) { t.Kill(true); }, 1.0f, "complete,kill"},
        {"Complete()", [](Tween& t) { t.Complete(); }, 1.0f, "complete,kill"},
        {"KillTweensOf", [](Tween&) { Tweens::KillTweensOf(&kKillTag); }, 0.5f, "kill"},
        {"KillTweensOf(true)", [](Tween&) { Tweens::KillTweensOf(&kKillTag, true); }, 1.0f, "complete,kill"},
        {"KillAll", [](Tween&) { Tweens::KillAll(); }, 0.5f, "kill"},
        {"KillAll(true)", [](Tween&) { Tweens::KillAll(true); }, 1.0f, "complete,kill"},
    };
    for (const KillCase& c : cases) {
        Tweens::Reset();
        Prop p;
        std::string log;
        // Joins the callback names with commas, so order and repeats are both checked by one
        // string comparison.
        auto add = [&](const char* s) { log += (log.empty() ? "" : ",") + std::string(s); };
        Tween t = Tweens::To(p.Getter(), p.Setter(), 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetTarget(&kKillTag)
                      .OnComplete([&] { add("complete"); })
                      .OnKill([&] { add("kill"); });
        // Halfway, so that 0.5 means the value was left alone and 1.0 means the tween was
        // completed.
        Step(0.5f);
        c.act(t);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p.value, c.expectedValue);
        EXPECT_EQ(log, c.expectedLog);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        int sets = p.sets;
        Step(0.5f);
        EXPECT_EQ(p.sets, sets);  // never touched again
    }
}

TEST_F(TweenTest, CompleteDuringTheDelayStillReadsTheStart) {
    Prop p;
    p.value = 3;
    std::vector<float> seen;
    // Completed without a single update and well inside the delay. The setter must run exactly
    // once, with the end value, and not with the start first.
    Tweens::To(p.Getter(), [&](float v) { seen.push_back(v); }, 5.0f, 1.0f).SetDelay(2).Complete();
    EXPECT_EQ(seen, (std::vector<float>{5.0f}));
}

TEST_F(TweenTest, KillTweensOfCountsOnlyItsTarget) {
    int a = 0, b = 0;
    Prop p;
    for (int i = 0; i < 3; ++i) Tweens::To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetTarget(&a);
    Tweens::To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetTarget(&b);
    // Delayed calls take a target as well, so this one counts along with the three tweens.
    Tweens::DelayedCall(1.0f, [] {}).SetTarget(&a);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // Four are killed and counted. A second call finds none left, a null target matches nothing,
    // and the tween aimed at b is still there at the end.
    EXPECT_EQ(Tweens::KillTweensOf(&a), 4);
    EXPECT_EQ(Tweens::KillTweensOf(&a), 0);
    EXPECT_EQ(Tweens::KillTweensOf(nullptr), 0);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, StaleHandleIsAHarmlessNoOp) {
    Prop p, q;
    Tween old = Tweens::To(p.Getter(), p.Setter(), 1.0f, 0.1f);
    // Runs past the 0.1 s length, so the tween finishes and its slot becomes free.
    Step(0.2f);
    ASSERT_FALSE(old.IsActive());
    // The recycled slot now holds another tween; the old handle must not reach it.
    Tween fresh = Tweens::To(q.Getter(), q.Setter(), 1.0f, 1.0f);
    // Makes sure the slot really was reused, as otherwise the calls below would prove nothing.
    // With equal indices, something besides the index has to tell the handles apart.
    EXPECT_EQ(fresh.Id().index, old.Id().index);
    old.Kill();
    old.Pause();
    old.Complete();
    // Setters on a dead handle still return something that can be chained, so callers need not
    // check it first.
    old.SetLoops(5).SetEase(Ease::InBack).OnComplete([] { FAIL(); });
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(old.Elapsed(), 0.0f);
    // A handle that never referred to a tween takes the same calls without effect.
    Tween none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
}

// ---- time ---------------------------------------------------------------------

TEST_F(TweenTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
    Prop game, real;
    int gameCalls = 0, realCalls = 0;
    Tweens::To(game.Getter(), game.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To(real.Getter(), real.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::DelayedCall(0.5f, [&] { ++gameCalls; });
    // The last argument puts the call on real time, as SetUpdate(true) does for the tween above.
    Tweens::DelayedCall(0.5f, [&] { ++realCalls; }, true);
    // Game time gains nothing from these frames while real time gains 0.75 s, enough for the 0.5 s
    // real-time call.
    Step(0.25f, 3, 0.0f);
    EXPECT_EQ(game.value, 0.0f);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_FLOAT_EQ(real.value, 0.75f);
    EXPECT_EQ(realCalls, 1);
    // Each frame now adds 0.5 s of game time, so two bring the game tween to its end, and the game
    // call fires once on the way.
    Step(0.25f, 2, 2.0f);  // double speed for game time
    EXPECT_FLOAT_EQ(game.value, 1.0f);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTest, DelayedCallFiresOnceOrEveryLoop) {
    int once = 0, repeating = 0;
    Tween a = Tweens::DelayedCall(1.0f, [&] { ++once; });
    Tween b = Tweens::DelayedCall(0.5f, [&] { ++repeating; }).SetLoops(-1);
    // The checkpoints stay 0.1 s away from the moments of firing, so rounding cannot shift a
    // count. At 0.9 s only the repeating call has fired, at 0.5 s.
    Step(0.1f, 9);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeating, 1);
    Step(0.1f, 2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(a.IsActive());
    // 51 frames make 5.1 s, and the repeating call has fired every 0.5 s up to 5.0, ten times.
    Step(0.1f, 40);
    EXPECT_EQ(repeating, 10);
    b.Kill();
    Step(1.0f);
    EXPECT_EQ(repeating, 10);
}

// ---- pause, rewind, backwards -------------------------------------------------------

TEST_F(TweenTest, PausePlayToggle) {
    Prop p;
    Tween t = Tweens::To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // A whole second passes while paused. None of it may be caught up later, so the next playing
    // frame goes from 0.25 to 0.5.
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    t.TogglePause();
    Step(0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    // The toggle pauses and Play resumes within the same frame, so no time is lost.
    t.TogglePause().Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.75f);
}

TEST_F(TweenTest, KeptAliveTweenCanBeReplayedAndPlayedBackwards) {
    Prop p;
    int completes = 0;
    Tween t = Tweens::To(p.Getter(), p.Setter(), 1.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetAutoKill(false)
                  .OnComplete([&] { ++completes; });
    // Runs past the end. With auto-kill off the tween stays active and complete but no longer
    // plays, which lets the calls below use it again.
    Step(0.25f, 3);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.PlayBackwards();
    Step(0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    // One frame reaches the start and the other must not go beyond it.
    Step(0.25f, 2);
    EXPECT_EQ(p.value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());  // stops at the start
    t.PlayForward();
    Step(0.25f, 2);
    EXPECT_EQ(p.value, 1.0f);
    // Two forward runs, two completions: arriving at the start while playing backwards does not
    // count as one.
    EXPECT_EQ(completes, 2);
    t.Rewind();
    EXPECT_EQ(p.value, 0.0f);
    Step(0.25f);
    EXPECT_EQ(p.value, 0.0f);  // rewound tweens wait paused
    // Unlike Rewind, Restart also sets the tween playing, so the next frame moves it.
    t.Restart();
    Step(0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

// ---- lifetime and re-entrancy ---------------------------------------------------

TEST_F(TweenTest, DeadLinkKillsSilently) {
    auto owner = std::make_unique<Trackable>();
    Prop p;
    int callbacks = 0;
    // One counter for all the callbacks, since after the owner's death none of them may run, the
    // kill callback included.
    auto count = [&] { ++callbacks; };
    Tween t = Tweens::To(p.Getter(), p.Setter(), 1.0f, 1.0f)
                  .SetLink(owner.get())
                  .OnUpdate(count)
                  .OnComplete(count)
                  .OnKill(count)
                  .OnStepComplete(count);
    // Still waiting in its delay when the owner dies, which shows that the link is honoured before
    // a tween has started.
    Tween later = Tweens::To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetDelay(5).SetLink(owner.get()).OnKill(count);
    Step(0.1f);
    const int sets = p.sets;
    // The first frame ran OnUpdate, so the count starts again just before the owner goes.
    callbacks = 0;
    owner.reset();
    t.Complete();  // even an explicit complete must not touch the dead owner's value
    Step(0.1f);
    EXPECT_EQ(p.sets, sets);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillAllFromInsideACallback) {
    Prop a, b, c;
    int bCallbacks = 0;
    bool spawned = false;
    // Lives outside the callback so that the new tween can be checked once the frame is over.
    Tween spawnedTween;
    Tweens::To(a.Getter(), a.Setter(), 1.0f, 1.0f).OnUpdate([&] {
        Tweens::KillAll();
        // A tween made inside a callback survives the kill and starts next frame.
        spawnedTween = Tweens::To(c.Getter(), c.Setter(), 1.0f, 1.0f);
        spawned = true;
    });
    // Created after the killing tween and therefore due after it in the frame. It must be skipped,
    // with neither its setter nor its callbacks run.
    Tweens::To(b.Getter(), b.Setter(), 1.0f, 1.0f).OnUpdate([&] { ++bCallbacks; }).OnComplete([&] {
        ++bCallbacks;
    });
    Step(0.1f);
    EXPECT_TRUE(spawned);
    EXPECT_EQ(b.sets, 0);
    EXPECT_EQ(bCallbacks, 0);
    EXPECT_EQ(c.sets, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // The killing tween is dead by now. Were its callback to run again, it would kill the spawned
    // tween and create another.
    Step(0.1f);
    EXPECT_EQ(c.sets, 1);
    EXPECT_TRUE(spawnedTween.IsPlaying());
}

TEST_F(TweenTest, TweenKillingItselfAndOthersFromCallbacks) {
    Prop p, q;
    // Declared before the tweens are made because the callback refers to both handles, and other
    // only gets its value after the callback has been set.
    Tween self, other;
    int updates = 0;
    self = Tweens::To(p.Getter(), p.Setter(), 1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        // The jump to the end calls this callback again from within itself. The nested Kill must
        // do nothing more, or the calls would never end; hence two updates and not more.
        self.Kill(true);  // completes from inside its own update
        other.Kill();
    });
    other = Tweens::To(q.Getter(), q.Setter(), 1.0f, 1.0f);
    Step(0.1f, 3);
    EXPECT_EQ(updates, 2);  // the update that killed it, then the one from the completing jump
    EXPECT_EQ(p.value, 1.0f);
    // Killed before its turn in the first frame, so its setter never ran.
    EXPECT_EQ(q.sets, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Prop p, q;
    // Throws while completing, with another tween still to be updated in the same frame. The
    // exception must be logged, the throwing tween removed and the second one finished as usual.
    Tweens::To(p.Getter(), p.Setter(), 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::To(q.Getter(), q.Setter(), 1.0f, 0.1f);
    Step(0.2f);
    EXPECT_TRUE(log.Contains("[Exception]boom"));
    EXPECT_EQ(q.value, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {

// A float tween written straight into place moves exactly as the same tween
// through a getter and setter, frame by frame, whatever its loops and ease,
// and also when paused, played backwards, completed or rewound.
TEST_F(TweenTest, DirectFloatTweenMovesLikeOneThroughASetter) {
    // Settings given to both tweens alike. Together the rows cover a single run, restarting,
    // endless and incremental loops, an ease that overshoots, and delays.
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        Ease ease;
        float delay;
    };
    const Case cases[] = {
        {"once", 1, LoopType::Restart, Ease::OutQuad, 0},
        {"restart loops", 3, LoopType::Restart, Ease::InOutSine, 0.1f},
        {"yoyo, endless", -1, LoopType::Yoyo, Ease::OutQuad, 0},
        {"incremental", 4, LoopType::Incremental, Ease::Linear, 0},
        {"overshooting ease", 2, LoopType::Yoyo, Ease::OutBack, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens::Reset();
        Prop viaSetter;
        float direct = 0;
        // Both values must start from the same number, as they are compared exactly from the first
        // frame on.
        viaSetter.value = direct = 2.5f;
        int updates = 0;
        Tween a = Tweens::To(viaSetter.Getter(), viaSetter.Setter(), -4.0f, 0.7f)
                      .SetLoops(c.loops, c.type).SetEase(c.ease).SetDelay(c.delay);
        Tween b = Tweens::To(&direct, -4.0f, 0.7f)
                      .SetLoops(c.loops, c.type).SetEase(c.ease).SetDelay(c.delay).OnUpdate([&] { ++updates; });
        // 200 frames are about 3.3 s, longer than some rows last: the single 0.7 s run is over
        // soon after the pause. From then on the calls below reach dead handles, and the two
        // values must still agree.
        for (int frame = 0; frame < 200; ++frame) {
            if (frame == 40) { a.Pause(); b.Pause(); }
            if (frame == 50) { a.Play(); b.Play(); }
            if (frame == 90) { a.PlayBackwards(); b.PlayBackwards(); }
            if (frame == 120) { a.PlayForward(); b.PlayForward(); }
            // Rewind leaves a tween paused at its start, so Restart follows to set both moving
            // again.
            if (frame == 170) { a.Rewind(); b.Rewind(); a.Restart(); b.Restart(); }
            Step(1.0f / 60);
            // Exact comparison, stopping at the first frame that differs, since later frames would
            // only repeat the difference.
            ASSERT_EQ(direct, viaSetter.value) << "frame " << frame;
        }
        // Shows that the direct tween still runs its update callback although it has no setter.
        EXPECT_GT(updates, 0);
        a.Complete();
        b.Complete();
        EXPECT_EQ(direct, viaSetter.value);
        // Only agreement is asked for, so this also holds for the endless row without saying where
        // completing it should end.
        EXPECT_EQ(a.IsActive(), b.IsActive());
    }
}

TEST_F(TweenTest, DirectFloatTweenIsATweenOfItsFloat) {
    float x = 1, y = 1;
    Tweens::To(&x, 3.0f, 1.0f);
    Tweens::To(&y, 3.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(&x));
    // No target was set by hand: a tween made from a pointer has that address as its target. The
    // count of 1 shows that the tween on y was not matched.
    EXPECT_EQ(Tweens::KillTweensOf(&x, true), 1);
    EXPECT_EQ(x, 3.0f);  // killed with completion: exactly the end
    // y moves on from 1 towards 3, while x keeps the end value because its tween is gone.
    Step(0.5f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_GT(y, 1.0f);
    EXPECT_LT(y, 3.0f);
}

}  // namespace engine::test
