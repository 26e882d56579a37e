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
        const char* text;
        DateTime want;
    };
    const Case cases[] = {
        {"12/25/2024 15:04:05", {2024, 12, 25, 15, 4, 5}},
        {"12/25/2024 3:04:05 PM", {2024, 12, 25, 15, 4, 5}},
        {"1/2/2025 12:00:00 AM", {2025, 1, 2, 0, 0, 0}},
        {"1/2/2025 12:30:00 PM", {2025, 1, 2, 12, 30, 0}},
        {"25/12/2024 15:04:05", {2024, 12, 25, 15, 4, 5}},  // day first
        {"25.12.2024 15:04:05", {2024, 12, 25, 15, 4, 5}},
        {"31-01-2024 08:00", {2024, 1, 31, 8, 0, 0}},
        {"2024-12-25T15:04:05", {2024, 12, 25, 15, 4, 5}},
        {"2024-12-25 15:04:05.1234567", {2024, 12, 25, 15, 4, 5}},
        {"2024-12-25", {2024, 12, 25, 0, 0, 0}},
        {"2/29/2024 1:00:00 AM", {2024, 2, 29, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        auto got = DateTime::Parse(c.text);
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(*got, c.want) << c.text;
    }
}

TEST(DateTime, ZonedIsoConvertsToLocalTime) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(DateTime::Parse("2024-12-25T15:04:05+02:00"), (DateTime{2024, 12, 25, 13, 4, 5}));
    EXPECT_EQ(DateTime::Parse("2024-12-25T15:04:05Z"), (DateTime{2024, 12, 25, 15, 4, 5}));
}

TEST(DateTime, RejectsWhatNamesNoMoment) {
    for (const char* bad : {"", "yesterday", "13/13/2024 10:00:00", "2/30/2024 10:00:00",
                            "2/29/2023 10:00:00", "12/25/2024 25:00:00", "12/25/2024 0:30:00 PM",
                            "12/25/2024 10:00:00 XM", "12/25/24 10:00:00", "2024-13-01",
                            "05.06.2024 10:00:00" /* day or month? */, "12/25/2024 10:00:00 trailing"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTime, ArithmeticCrossesMonthAndYear) {
    DateTime d{2024, 1, 1, 12, 0, 0};
    EXPECT_EQ(d.AddDays(-2), (DateTime{2023, 12, 30, 12, 0, 0}));
    EXPECT_EQ(d.AddDays(-2).SecondsSince(d), -2 * 86400);
}

}  // namespace
