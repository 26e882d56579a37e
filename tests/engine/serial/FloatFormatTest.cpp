#include "engine/serial/FloatFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

struct FloatCase {
    float value;
    const char* text;
};

// Every float that appears in the built-in monsters, plus the boundaries of
// the exponent rule and whole numbers.
const FloatCase kFloatCases[] = {
    {0.0f, "0.0"},
    {1.0f, "1.0"},
    {-2.0f, "-2.0"},
    {100.0f, "100.0"},
    {0.94f, "0.9399999976158142"},
    // Saves hold the upper boundary's digits where 17 are needed: the closest
    // 17 digits would end in ...582, ...418 and ...045.
    {float(-3.650784492492676e-7), "-3.650784492492676e-7"},
    {float(4.544854164123535e-7), "4.544854164123535e-7"},
    {float(1.0000004768371583), "1.0000004768371583"},
    {float(-0.05799911171197891), "-0.05799911171197891"},
    {float(-0.1829991340637207), "-0.1829991340637207"},
    {float(1.7499995231628419), "1.7499995231628419"},
    {float(-0.03166204318404198), "-0.03166204318404198"},
    {float(2.2967517375946047), "2.2967517375946047"},
    {0.1f, "0.10000000149011612"},
    {0.5f, "0.5"},
    {1234.0f, "1234.0"},
    {1e10f, "10000000000.0"},
};

TEST(FloatFormat, WritesTheStoredDigits) {
    for (const auto& c : kFloatCases) EXPECT_EQ(engine::FormatFloat(c.value), c.text) << c.text;
}

struct DoubleCase {
    double value;
    const char* text;
};

TEST(FloatFormat, ExponentOnlyForVerySmallAndVeryLarge) {
    const DoubleCase cases[] = {
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00001, "1e-5"},
        {0.000012, "1.2e-5"},
        {123456789012345.0, "123456789012345.0"},
        {1e15, "1e+15"},
        {-1.5e20, "-1.5e+20"},
        {0.1, "0.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::FormatDouble(c.value), c.text) << c.text;
}

TEST(FloatFormat, TextReadsBackTheSameFloat) {
    // A spread of magnitudes; the text must parse back to the exact value.
    uint32_t bits = 0x3f000001u;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) continue;
        std::string s = engine::FormatFloat(f);
        EXPECT_EQ(static_cast<float>(std::strtod(s.c_str(), nullptr)), f) << s;
    }
}

TEST(FloatFormat, NonFiniteValuesBecomeStrings) {
    EXPECT_EQ(engine::FormatDouble(std::numeric_limits<double>::quiet_NaN()), "\"NaN\"");
    EXPECT_EQ(engine::FormatDouble(-std::numeric_limits<double>::infinity()), "\"-Infinity\"");
}

}  // namespace
