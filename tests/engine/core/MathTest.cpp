/*
 * Checks integer helpers at their limits, where plain addition would overflow and a plain cast
 * from double would be undefined.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <limits>

TEST(MathLimits, CountersSaturateAndFloatsClampToInt) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(engine::SaturatingAdd(kMax, 1), kMax);  // a saved counter at the top stays there
    EXPECT_EQ(engine::SaturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(engine::SaturatingAdd(41, 1), 42);
    struct Case {
        double in;
        int out;
    };
    // The second argument, -7, comes back only for NaN. Infinity clamps like any large value, and
    // fractions are cut toward zero.
    const Case cases[] = {{1e30, kMax}, {-1e30, kMin}, {std::numeric_limits<double>::infinity(), kMax},
                          {std::nan(""), -7}, {2147483647.0, kMax}, {-2.9, -2}, {12.9, 12}};
    for (auto& c : cases) EXPECT_EQ(engine::ClampToInt(c.in, -7), c.out) << c.in;
}
