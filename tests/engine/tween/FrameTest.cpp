// A frame of many tweens: every curve, every way of writing a value, tweens
// of one value in creation order, and setters that change other tweens while
// the frame is under way.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

constexpr float kDt = 1.0f / 60;

// Thousands of tweens (more than one storage chunk) of every curve, in runs of
// one curve and mixed, written in place, through small and large setters,
// rounded to whole numbers and as two components, each lands where its own
// curve says at its own time.
TEST_F(TweenTest, ManyTweensOfEveryCurveMoveAsTheirCurveSays) {
    constexpr int kCurves = static_cast<int>(Ease::Custom);
    constexpr int kCount = 3000;
    enum Way { InPlace, SmallSetter, LargeSetter, Whole, TwoComponents, kWays };
    struct Item {
        Ease ease;
        Way way;
        LoopType loop;
        float from, to, duration;
        bool realTime;
        float value = 0;
        float second = 0;
        std::vector<char> bulk;  // makes the large setter large
    };
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < kCount; ++i) {
        auto it = std::make_unique<Item>();
        // The first third in long runs of one curve, the rest mixed.
        it->ease = static_cast<Ease>(i < kCount / 3 ? (i / 97) % kCurves : (i * 7) % kCurves);
        it->way = static_cast<Way>((i / 5) % kWays);
        it->loop = i % 3 == 0 ? LoopType::Yoyo : i % 3 == 1 ? LoopType::Restart : LoopType::Incremental;
        it->from = static_cast<float>(i % 11) - 5.0f;
        it->to = it->from + 3.0f + static_cast<float>(i % 13);
        it->duration = 0.3f + 0.0137f * static_cast<float>(i % 29);
        it->realTime = i % 17 == 0;
        it->value = it->from;
        items.push_back(std::move(it));
    }
    for (auto& owned : items) {
        Item* it = owned.get();
        Tween t;
        switch (it->way) {
            case InPlace: t = Tweens::To(&it->value, it->to, it->duration); break;
            case SmallSetter:
                t = Tweens::To([it] { return it->value; }, [it](float v) { it->value = v; }, it->to, it->duration);
                break;
            case LargeSetter:
                it->bulk.assign(3, 'x');
                t = Tweens::To([it] { return it->value; },
                               [it, bulk = it->bulk](float v) { it->value = v + static_cast<float>(bulk.size() - 3); },
                               it->to, it->duration);
                break;
            case Whole:
                t = Tweens::ToInt([it] { return static_cast<int>(it->value); },
                                  [it](int v) { it->value = static_cast<float>(v); }, static_cast<int>(it->to),
                                  it->duration);
                break;
            case TwoComponents:
                t = Tweens::To([it] { return Vec2{it->value, -it->value}; },
                               [it](Vec2 v) { it->value = v.x; it->second = v.y; }, Vec2{it->to, -it->to},
                               it->duration);
                break;
            case kWays: break;
        }
        t.SetEase(it->ease).SetLoops(-1, it->loop).SetUpdate(it->realTime);
    }
    double gameTime = 0, realTime = 0;
    for (int frame = 1; frame <= 150; ++frame) {
        Step(kDt, 1, 0.5f);
        gameTime += static_cast<double>(kDt * 0.5f);
        realTime += static_cast<double>(kDt);
        if (frame % 10 != 0) continue;
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = *items[i];
            const double time = it.realTime ? realTime : gameTime;
            const double loops = time / it.duration;
            const double k = std::floor(loops);
            const double inLoop = loops - k;
            if (inLoop < 1e-6 || inLoop > 1 - 1e-6) continue;  // too near a loop's end to tell which loop
            float t = static_cast<float>(inLoop);
            if (it.loop == LoopType::Yoyo && static_cast<int64_t>(k) % 2 == 1) t = 1.0f - t;
            const float w = EvaluateEase(it.ease, t);
            float want = it.loop == LoopType::Incremental ? it.from + (it.to - it.from) * (static_cast<float>(k) + w)
                                                          : it.from + (it.to - it.from) * w;
            if (it.way == Whole) want = std::round(want);
            SCOPED_TRACE("tween " + std::to_string(i) + " " + EaseName(it.ease) + " frame " + std::to_string(frame));
            ASSERT_NEAR(it.value, want, it.way == Whole ? 1.0f : 2e-3f);
            if (it.way == TwoComponents) {
                ASSERT_EQ(it.second, -it.value);
            }
        }
    }
}

// Of several tweens of one value the one made last writes last in every
// frame, also after earlier ones finished or were killed and a new tween took
// up a freed place.
TEST_F(TweenTest, TheLatestTweenOfAValueWinsEveryFrame) {
    float shared = 0;
    int lastWriter = -1;
    auto make = [&](int id, float end, float duration) {
        return Tweens::To([&] { return shared; }, [&, id](float v) { shared = v; lastWriter = id; }, end, duration);
    };
    // Short fillers between them finish early and leave gaps behind.
    std::vector<float> fillers(1500);
    Tween first = make(0, 10.0f, 5.0f);
    for (size_t i = 0; i < fillers.size() / 2; ++i) Tweens::To(&fillers[i], 1.0f, 0.05f);
    make(1, 20.0f, 5.0f);
    for (size_t i = fillers.size() / 2; i < fillers.size(); ++i) Tweens::To(&fillers[i], 1.0f, 0.05f);
    make(2, 30.0f, 5.0f).SetEase(Ease::Linear);
    for (int frame = 0; frame < 10; ++frame) {
        Step(kDt);
        ASSERT_EQ(lastWriter, 2) << "frame " << frame;
    }
    first.Kill();
    Step(kDt);
    make(3, 40.0f, 5.0f);  // may take the killed tween's place in the store
    Step(kDt);
    EXPECT_EQ(lastWriter, 3);
    for (int frame = 0; frame < 10; ++frame) {
        Step(kDt);
        ASSERT_EQ(lastWriter, 3) << "frame " << frame;
    }
    EXPECT_EQ(Tweens::ActiveCount(), 3);
}

// A tween written in place or through a setter, among many of its curve,
// gets bit for bit the float it gets on its own (a linked tween takes the
// long way, one at a time): at the start of a loop while game time stands
// still (t exactly 0), a hair before a loop's end (t rounds up to 1), on odd
// yoyo legs and in real time.
TEST_F(TweenTest, TweensOfOneCurveTogetherGetTheFloatsOfOneAtATime) {
    constexpr int kCurves = static_cast<int>(Ease::Custom) + 1;
    constexpr int kEach = 24;
    constexpr float kFrame = 1.0f / 64;  // loops end exactly on a frame
    struct Trio {
        float inPlace = 0, viaSetter = 0, alone = 0;
    };
    std::vector<Trio> trios(kCurves * kEach);
    Trackable owner;
    for (int e = 0; e < kCurves; ++e) {
        const Ease ease = static_cast<Ease>(e);
        for (int way = 0; way < 3; ++way)
            for (int i = 0; i < kEach; ++i) {
                Trio& trio = trios[e * kEach + i];
                const float from = -1.3f + 0.37f * static_cast<float>(i);
                const float to = from * 1.7f + 2.9f;
                const float duration = static_cast<float>(8 + i % 13) * kFrame;
                trio.inPlace = trio.viaSetter = trio.alone = from;
                Tween t = way == 0   ? Tweens::To(&trio.inPlace, to, duration)
                          : way == 1 ? Tweens::To([&trio] { return trio.viaSetter; },
                                                  [&trio](float v) { trio.viaSetter = v; }, to, duration)
                                     : Tweens::To(&trio.alone, to, duration).SetLink(&owner);
                t.SetEase(ease).SetLoops(-1, i % 2 ? LoopType::Restart : LoopType::Yoyo).SetUpdate(i % 5 == 0);
            }
    }
    auto expectSame = [&](const char* phase, int frame) {
        for (size_t k = 0; k < trios.size(); ++k) {
            const Trio& t = trios[k];
            const uint32_t alone = std::bit_cast<uint32_t>(t.alone);
            if (std::bit_cast<uint32_t>(t.inPlace) == alone && std::bit_cast<uint32_t>(t.viaSetter) == alone)
                continue;
            ADD_FAILURE() << phase << " frame " << frame << ": " << EaseName(static_cast<Ease>(k / kEach))
                          << " tween " << k % kEach << " in place " << t.inPlace << ", via setter " << t.viaSetter
                          << ", alone " << t.alone;
            return;
        }
    };
    // Every other frame game time stands still, just after some loops began.
    for (int frame = 0; frame < 80; ++frame) {
        Tweens::Update(frame % 2 ? 0.0f : kFrame, kFrame);
        expectSame("on the frame", frame);
    }
    // From here on loops end a hair after a frame.
    const float shortFrame = std::nextafter(kFrame, 0.0f);
    Tweens::Update(shortFrame, shortFrame);
    for (int frame = 0; frame < 80; ++frame) {
        Tweens::Update(frame % 2 ? 0.0f : kFrame, kFrame);
        expectSame("a hair before", frame);
    }
}

// A setter or OnUpdate that changes a tween made after its own takes effect
// for that tween in the very same frame, as if the change came before the
// frame, however many tweens of the same curve lie between the two.
TEST_F(TweenTest, SetterChangingALaterTweenTakesEffectThatFrame) {
    constexpr float kEnd = 8.0f;
    constexpr float kStep = kEnd * kDt / 2.0f;  // one frame of the later, linear tween
    struct Case {
        const char* name;
        void (*change)(Tween& later);
        float (*expect)(float before);  // the later value after the frame, from its value before
    };
    const Case cases[] = {
        {"pause", [](Tween& t) { t.Pause(); }, [](float before) { return before; }},
        {"kill", [](Tween& t) { t.Kill(); }, [](float before) { return before; }},
        {"complete", [](Tween& t) { t.Complete(); }, [](float) { return kEnd; }},
        {"rewind", [](Tween& t) { t.Rewind(); }, [](float) { return 0.0f; }},
        {"backwards", [](Tween& t) { t.PlayBackwards(); }, [](float before) { return before - kStep; }},
        {"another ease", [](Tween& t) { t.SetEase(Ease::InQuad); },
         [](float before) {
             const float t = (before + kStep) / kEnd;
             return kEnd * t * t;
         }},
    };
    // Between the two: none, a few, and more than a frame works out at once.
    for (int between : {0, 40, 300}) {
        for (bool fromOnUpdate : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (fromOnUpdate ? " from OnUpdate" : " from a setter") + ", " +
                             std::to_string(between) + " between");
                Tweens::Reset();
                float changer = 0, later = 0;
                std::vector<float> fillers(between);
                Tween laterTween;
                bool armed = false;
                auto change = [&] {
                    if (armed) {
                        armed = false;
                        c.change(laterTween);
                    }
                };
                // One curve for all: they are worked out in one go.
                if (fromOnUpdate) {
                    Tweens::To(&changer, 1.0f, 2.0f).SetEase(Ease::Linear).OnUpdate(change);
                } else {
                    Tweens::To([&] { return changer; },
                               [&](float v) {
                                   changer = v;
                                   change();
                               },
                               1.0f, 2.0f)
                        .SetEase(Ease::Linear);
                }
                for (float& f : fillers) Tweens::To(&f, 1.0f, 3.0f).SetEase(Ease::Linear);
                laterTween = Tweens::To(&later, kEnd, 2.0f).SetEase(Ease::Linear).SetAutoKill(false);
                Step(kDt, 30);
                const float before = later;
                armed = true;
                Step(kDt);
                EXPECT_NEAR(later, c.expect(before), 1e-4f);
            }
        }
    }
}

// Setters of two kinds side by side, each the size of one pointer, each run
// only its own code, also once killed tweens between them are squeezed out
// and tweens of the other kind become their neighbours.
TEST_F(TweenTest, SettersOfTwoKindsSideBySideEachSetTheirOwnWay) {
    constexpr int kCount = 3000;  // more than one storage chunk
    std::vector<float> values(kCount, 0.0f);
    std::vector<Tween> tweens;
    std::vector<bool> negated(kCount), killed(kCount);
    float reference = 0;
    Tweens::To(&reference, 1.0f, 4.0f).SetEase(Ease::Linear);
    constexpr int kRuns[] = {3, 1, 4, 1, 5, 2, 2, 6};  // runs of either kind, by turns
    for (int i = 0, run = 0, left = kRuns[0]; i < kCount; ++i, --left) {
        if (left == 0) left = kRuns[++run % std::size(kRuns)];
        negated[i] = run % 2 == 1;
        float* v = &values[i];
        if (negated[i]) tweens.push_back(Tweens::To([v] { return -*v; }, [v](float x) { *v = -x; }, 1.0f, 4.0f));
        else tweens.push_back(Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 4.0f));
        tweens.back().SetEase(Ease::Linear);
    }
    auto expectOwnWay = [&](int frame) {
        for (int i = 0; i < kCount; ++i) {
            if (killed[i]) continue;
            const float want = negated[i] ? -reference : reference;
            ASSERT_EQ(values[i], want) << "tween " << i << (negated[i] ? " (negated)" : "") << " frame " << frame;
        }
    };
    for (int frame = 0; frame < 3; ++frame) {
        Step(kDt);
        expectOwnWay(frame);
    }
    // Every seventh goes, so most runs change their neighbours.
    for (int i = 3; i < kCount; i += 7) {
        tweens[i].Kill();
        killed[i] = true;
    }
    for (int frame = 3; frame < 8; ++frame) {
        Step(kDt);
        expectOwnWay(frame);
    }
}

// A setter that throws is logged, and the setters of the same kind after it
// still get their values, frame after frame: small setters kept in place and
// larger ones kept by the library alike.
TEST_F(TweenTest, ThrowingSetterAmongSettersOfItsKindLeavesTheOthersSet) {
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large setters" : "small setters");
        Tweens::Reset();
        LogCapture log;
        std::vector<float> values(6, 0.0f);
        values[2] = -1.0f;  // its setter throws
        for (float& value : values) {
            float* v = &value;
            auto set = [v](float x) {
                if (*v < 0) throw std::runtime_error("bad setter");
                *v = x;
            };
            auto get = [v] { return *v < 0 ? 0.0f : *v; };
            if (large) {
                Tweens::To(get, [set, bulk = std::string("large")](float x) { set(x); }, 1.0f, 1.0f).SetEase(Ease::Linear);
            } else {
                Tweens::To(get, set, 1.0f, 1.0f).SetEase(Ease::Linear);
            }
        }
        for (int frame = 1; frame <= 3; ++frame) {
            Step(0.25f);
            for (size_t i = 0; i < values.size(); ++i)
                EXPECT_EQ(values[i], i == 2 ? -1.0f : 0.25f * static_cast<float>(frame)) << "tween " << i;
        }
        EXPECT_TRUE(log.Contains("[Exception]bad setter"));
    }
}

}  // namespace
}  // namespace engine::test
