#include "engine/serial/FloatFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <string>
#include <vector>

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

// Floats written into records come from a kept table of recent texts: a
// second writing of a value, and values taking each other's place in it, give
// the same bytes as the first.
TEST(FloatFormat, RepeatedFloatsKeepTheirText) {
    std::vector<float> values{-0.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()};
    for (const auto& c : kFloatCases) values.push_back(c.value);
    uint32_t bits = 0x3f000001u;
    for (int i = 0; i < 5000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
    }
    for (int pass = 0; pass < 3; ++pass)
        for (float v : values) {
            std::string s = "x";
            engine::AppendFloat(s, v);
            ASSERT_EQ(s, "x" + engine::FormatDouble(static_cast<double>(v))) << pass;
        }
}

TEST(FloatFormat, NonFiniteValuesBecomeStrings) {
    EXPECT_EQ(engine::FormatDouble(std::numeric_limits<double>::quiet_NaN()), "\"NaN\"");
    EXPECT_EQ(engine::FormatDouble(-std::numeric_limits<double>::infinity()), "\"-Infinity\"");
}

// The digits the stored form needs, worked out the long way: the shortest
// digits, replaced by the upper rounding boundary (printed to 40 digits) cut
// to as many digits when that cut reads back as the same double.
void LongWayDigits(double mag, std::string& digits, int& exp) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    size_t e = sci.find('e');
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    exp = std::atoi(sci.c_str() + e + 1);
    int e2 = 0;
    std::frexp(mag, &e2);
    const long double upper = static_cast<long double>(mag) + std::ldexp(1.0L, std::max(e2 - 53, -1074)) / 2;
    char ub[80];
    std::snprintf(ub, sizeof ub, "%.40Le", upper);
    std::string u(ub);
    size_t ue = u.find('e');
    std::string cut;
    for (size_t i = 0; i < ue && cut.size() < digits.size(); ++i)
        if (u[i] != '.') cut += u[i];
    const int uexp = std::atoi(u.c_str() + ue + 1);
    std::string cand = cut.substr(0, 1) + "." + cut.substr(1) + "e" + std::to_string(uexp);
    if (std::strtod(cand.c_str(), nullptr) == mag) {
        while (cut.size() > 1 && cut.back() == '0') cut.pop_back();
        digits = cut;
        exp = uexp;
    }
}

// Significant digits and decimal exponent of a written number ("0.00012" ->
// "12", -4), whatever the layout.
void TextDigits(std::string s, std::string& digits, int& exp) {
    if (!s.empty() && s[0] == '-') s.erase(0, 1);
    size_t e = s.find('e');
    int shift = e == std::string::npos ? 0 : std::atoi(s.c_str() + e + 1);
    std::string m = s.substr(0, e);
    size_t dot = m.find('.');
    int point = static_cast<int>(dot == std::string::npos ? m.size() : dot);
    if (dot != std::string::npos) m.erase(dot, 1);
    size_t lead = 0;
    while (lead + 1 < m.size() && m[lead] == '0') ++lead;
    digits = m.substr(lead);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exp = shift + point - static_cast<int>(lead) - 1;
}

TEST(FloatFormat, DigitsMatchTheBoundaryCutWorkedOutTheLongWay) {
    std::vector<double> values = {1.0000005, 0.94, 1e-5, 9.999999999999999e-5, 123456789012345.0,
                                  0.30000000000000004, 5e-324, 1.7976931348623157e308, 2.2250738585072014e-308};
    uint32_t bits = 0x3f000001u;
    for (int i = 0; i < 40000; ++i) {  // floats across every exponent, as saves hold them
        bits = bits * 1664525u + 1013904223u;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f) && f != 0) values.push_back(f);
    }
    uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {  // doubles from tiny to huge
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        double mant = 1.0 + static_cast<double>(state >> 11) * 0x1p-53;
        values.push_back(std::ldexp(mant, static_cast<int>(state % 160) - 80));
    }
    int wrong = 0;
    for (double v : values) {
        std::string want, got;
        int wantExp = 0, gotExp = 0;
        LongWayDigits(std::fabs(v), want, wantExp);
        const std::string text = engine::FormatDouble(v);
        TextDigits(text, got, gotExp);
        if ((want != got || wantExp != gotExp) && ++wrong <= 5)
            ADD_FAILURE() << std::setprecision(17) << v << " written " << text << ", want digits " << want << "e"
                          << wantExp;
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
