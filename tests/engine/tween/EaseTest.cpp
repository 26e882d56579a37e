/*
 * Checks the easing curves as plain functions from time to progress, with no tween running. One
 * test holds every listed curve to shared rules at and near its ends, a second compares single
 * points with values worked out from the formulas, and a third samples the curves that leave the
 * range from 0 to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Kept by hand: a curve missing from this list is not covered by the shared rules below.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,   Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic,
    Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuart, Ease::InQuint,     Ease::OutQuint,
    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,   Ease::InCirc,
    Ease::OutCirc,   Ease::InOutCirc,  Ease::InBack,     Ease::OutBack,     Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousNearTheEnds) {
    for (Ease e : kAll) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        // Times outside the range are clamped, so both the ends and anything beyond them must give
        // exactly 0 or 1.
        EXPECT_EQ(EvaluateEase(e, -3.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 7.0f), 1.0f);
        // No jump at the clamped ends (the Expo and Elastic formulas are the risky ones).
        EXPECT_NEAR(EvaluateEase(e, 0.0001f), 0.0f, 0.02f);
        EXPECT_NEAR(EvaluateEase(e, 0.9999f), 1.0f, 0.02f);
        // InOut curves are point-symmetric around the middle.
        if (std::string(EaseName(e)).rfind("InOut", 0) == 0) {
            // The name test is a prefix match, since rfind from position 0 can only match at the
            // start. The times 0.3 and 0.7 lie equally far from the middle, so their values must
            // add up to 1.
            EXPECT_NEAR(EvaluateEase(e, 0.3f) + EvaluateEase(e, 0.7f), 1.0f, 1e-4f);
        }
    }
}

struct Point {
    Ease ease;
    float t, expected;
};

TEST(Ease, KnownValues) {
    // OutQuad gives 1 - 0.5 * 0.5 = 0.75, and InExpo gives 2^(10 * 0.5 - 10) = 2^-5 = 0.03125. An
    // Out curve mirrors its In curve, so OutBack is 1 + 0.0876975 where InBack is -0.0876975.
    const Point points[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},  {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InExpo, 0.5f, 0.03125f},  {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.5f, 0.5f}, {Ease::InOutBack, 0.5f, 0.5f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Point& p : points) EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease);
}

TEST(Ease, BackAndElasticOvershootAndTakeParameters) {
    float maxOutBack = 0, minInBack = 0, maxOutElastic = 0;
    // Samples only the inside of the range, from 0.01 to 0.99, as the clamped ends cannot
    // overshoot.
    for (int i = 1; i < 100; ++i) {
        float t = i / 100.0f;
        maxOutBack = std::max(maxOutBack, EvaluateEase(Ease::OutBack, t));
        minInBack = std::min(minInBack, EvaluateEase(Ease::InBack, t));
        maxOutElastic = std::max(maxOutElastic, EvaluateEase(Ease::OutElastic, t));
    }
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_LT(minInBack, -0.05f);
    EXPECT_GT(maxOutElastic, 1.1f);
    // A larger overshoot goes further.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f, 4.0f), EvaluateEase(Ease::OutBack, 0.6f));
}

}  // namespace
}  // namespace engine
