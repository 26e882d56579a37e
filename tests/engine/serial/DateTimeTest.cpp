/*
 * Checks that dates are written in one fixed pattern, read from several regional and ISO layouts,
 * and refused when they name no moment.
 */
#include "engine/serial/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::DateTime;

TEST(DateTime, WritesOneFixedPattern) {
    DateTime d{2024, 3, 5, 7, 8, 9};
    EXPECT_EQ(d.ToString(), "03/05/2024 07:08:09");
    EXPECT_EQ(DateTime::Parse(d.ToString()), d);
}

TEST(DateTime, ReadsTheFormsInstallsHold) {
    struct Case {
        const char* culture;
        const char* text;
        DateTime want;
    };
    // Slashes put the month first unless that number is too large: 05/06 is 6 May, but 25/12 is 25
    // December. Dots put the day first, so 05.06 is 5 June. 12 AM becomes hour 0 and 12 PM stays
    // 12. Missing seconds or a missing time read as zero, and a fraction of a second is dropped.
    const Case cases[] = {
        {"ours", "12/25/2024 15:04:05", {2024, 12, 25, 15, 4, 5}},
        {"en-US", "12/25/2024 3:04:05 PM", {2024, 12, 25, 15, 4, 5}},
        {"en-US", "1/2/2025 12:00:00 AM", {2025, 1, 2, 0, 0, 0}},
        {"en-US", "1/2/2025 12:30:00 PM", {2025, 1, 2, 12, 30, 0}},
        {"en-US", "2/29/2024 1:00:00 AM", {2024, 2, 29, 1, 0, 0}},
        {"en-GB", "25/12/2024 15:04:05", {2024, 12, 25, 15, 4, 5}},
        {"en-GB, ambiguous: month first", "05/06/2024 10:00:00", {2024, 5, 6, 10, 0, 0}},
        {"de", "05.06.2024 10:00:00", {2024, 6, 5, 10, 0, 0}},
        {"de", "25.12.2024 15:04:05", {2024, 12, 25, 15, 4, 5}},
        {"ru", "01.02.2025 3:04:05", {2025, 2, 1, 3, 4, 5}},
        {"nl", "31-01-2024 08:00", {2024, 1, 31, 8, 0, 0}},
        {"ja", "2024/12/25 15:04:05", {2024, 12, 25, 15, 4, 5}},
        {"ja", "2025/01/02 3:04:05", {2025, 1, 2, 3, 4, 5}},
        {"zh", "2025/1/2 15:04:05", {2025, 1, 2, 15, 4, 5}},
        {"ISO", "2024-12-25T15:04:05", {2024, 12, 25, 15, 4, 5}},
        {"ISO", "2024-12-25 15:04:05.1234567", {2024, 12, 25, 15, 4, 5}},
        {"ISO", "2024-12-25", {2024, 12, 25, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto got = DateTime::Parse(c.text);
        ASSERT_TRUE(got) << c.culture << ": " << c.text;
        EXPECT_EQ(*got, c.want) << c.culture << ": " << c.text;
    }
}

TEST(DateTime, ZonedIsoConvertsToLocalTime) {
    // Local time must be known here: with UTC, 15:04:05+02:00 becomes 13:04:05. The setting is
    // process-wide and stays after the test.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(DateTime::Parse("2024-12-25T15:04:05+02:00"), (DateTime{2024, 12, 25, 13, 4, 5}));
    EXPECT_EQ(DateTime::Parse("2024-12-25T15:04:05Z"), (DateTime{2024, 12, 25, 15, 4, 5}));
}

TEST(DateTime, RejectsWhatNamesNoMoment) {
    // Dashes with the year last are refused when both leading numbers could be months; 31-01-2024
    // above reads only one way. A 12-hour clock has no hour 0, so 0:30:00 PM fails.
    for (const char* bad : {"", "yesterday", "13/13/2024 10:00:00", "2/30/2024 10:00:00",
                            "2/29/2023 10:00:00", "12/25/2024 25:00:00", "12/25/2024 0:30:00 PM",
                            "12/25/2024 10:00:00 XM", "12/25/24 10:00:00", "2024-13-01",
                            "05-06-2024 10:00:00" /* day or month? */, "12/25/2024 10:00:00 trailing",
                            "31.02.2024 10:00:00", "2024/13/01 10:00:00", "2024/12/25 10:00:00 junk",
                            "2024. 12. 25. \xec\x98\xa4\xed\x9b\x84 3:04:05", "25.12.24 15:04"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTime, ArithmeticCrossesMonthAndYear) {
    DateTime d{2024, 1, 1, 12, 0, 0};
    EXPECT_EQ(d.AddDays(-2), (DateTime{2023, 12, 30, 12, 0, 0}));
    // The result is signed: the earlier date counted from the later one gives minus 172800.
    EXPECT_EQ(d.AddDays(-2).SecondsSince(d), -2 * 86400);
}

}  // namespace
