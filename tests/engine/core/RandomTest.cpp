/*
 * Pins the exact output of the seeded generator, the ranges of its draws, and how many numbers a
 * draw uses up. Equal seeds must give equal sequences, so the tests compare generators by their
 * next number.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>

using engine::Random;

// The numbers of a seed are fixed for good: art, sounds and seeded runs are
// made from them, on every toolchain.
TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
    Random r(42);
    EXPECT_EQ(r.Next(), 0x9814cde8cb99c6a2ull);
    EXPECT_EQ(r.Next(), 0x49fbb7b0c24a1146ull);
    EXPECT_EQ(r.Next(), 0xed934cc988d7dd5dull);
    r.Seed(42);
    // The first number above divided by 2^64 is about 0.594067, so Unit uses up one number and
    // scales it.
    EXPECT_DOUBLE_EQ(r.Unit(), 0.5940674489353119);
    r.Seed(42);
    std::array<int, 8> picks{};
    // Index takes the remainder: the three numbers above leave 0, 8 and 1 when divided by 10.
    for (int& p : picks) p = r.Index(10);
    EXPECT_EQ(picks, (std::array<int, 8>{0, 8, 1, 7, 7, 3, 6, 7}));
}

TEST(Random, DrawsStayInTheirRangesAndReachEveryValue) {
    Random r(7);
    std::array<int, 6> seen{};
    for (int i = 0; i < 600; ++i) {
        const int k = r.Index(6);
        ASSERT_TRUE(k >= 0 && k < 6) << k;
        ++seen[static_cast<size_t>(k)];
        const double d = r.Range(-2.5, 4.0);
        ASSERT_TRUE(d >= -2.5 && d < 4.0) << d;
        const float f = r.RangeF(0.0f, 1.5f);
        // The bound is strict: a double just below 1.5 would round to 1.5f and fail here.
        ASSERT_TRUE(f >= 0.0f && f < 1.5f) << f;
    }
    for (int count : seen) EXPECT_GT(count, 60);  // about 100 each
}

TEST(Random, DegenerateDrawsTakeNoNumber) {
    struct Case {
        const char* what;
        void (*draw)(Random&);
    };
    const Case cases[] = {
        {"Index(1)", [](Random& r) { EXPECT_EQ(r.Index(1), 0); }},
        {"Index(0)", [](Random& r) { EXPECT_EQ(r.Index(0), 0); }},
        {"Index(-3)", [](Random& r) { EXPECT_EQ(r.Index(-3), 0); }},
        {"Chance(0)", [](Random& r) { EXPECT_FALSE(r.Chance(0)); }},
        {"Chance(1)", [](Random& r) { EXPECT_TRUE(r.Chance(1)); }},
    };
    for (const Case& c : cases) {
        // Twins with one seed: if the draw used up a number, a would be one step ahead of b.
        Random a(3), b(3);
        c.draw(a);
        EXPECT_EQ(a.Next(), b.Next()) << c.what;
    }
}

TEST(Random, NamedStreamsOfOneSeedAreApart) {
    Random ads(5, "ads"), notes(5, "notifications"), again(5, "ads");
    const uint64_t first = ads.Next();
    EXPECT_NE(first, notes.Next());
    EXPECT_EQ(first, again.Next());
}
