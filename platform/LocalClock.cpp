/*
 * Time is one count of local-calendar seconds, taken from the system clock or, while pinned, from
 * a stored value. FollowFrames and SetNowForTests choose between the two, and Advance moves only
 * the stored one. The civil conversions are pure arithmetic on that count and share no state.
 */
#include "platform/LocalClock.h"

#include <atomic>
#include <cmath>
#include <ctime>
#include <fmt/format.h>

#include "engine/core/ProcessState.h"

namespace platform {

namespace {
std::atomic<bool> pinned{false};
std::atomic<int64_t> pinnedValue{0};
double carry = 0;  // seconds of frames not yet on the clock (main thread)
// A fresh start reads the real clock.
const engine::ProcessState::Registrar kResetClock{engine::ProcessState::Stage::Run,
                                                  [] { LocalClock::SetNowForTests(std::nullopt); }};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count to the year before, which puts the leap day last: 2024-02-29 is
    // worked out in year 2023.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. For 1 May the month index is 2, so (153 * 2 + 2) / 5 = 61, the length of
    // March and April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

int64_t LocalClock::Now() {
    if (pinned) return pinnedValue;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

void LocalClock::SetNowForTests(std::optional<int64_t> localSeconds) {
    pinnedValue = localSeconds.value_or(0);
    pinned = localSeconds.has_value();
    carry = 0;
}

void LocalClock::FollowFrames() {
    // Unpin first, or Now would return the old pinned value instead of the wall clock.
    pinned = false;
    pinnedValue = Now();
    pinned = true;
    carry = 0;
}

void LocalClock::Advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!pinned || !(seconds > 0)) return;
    // Whole seconds move the clock; the rest waits for the next frames.
    carry += seconds;
    // With 0.75 carried and a frame of 0.5, the clock moves one second and 0.25 stays.
    const double whole = std::floor(carry);
    carry -= whole;
    pinnedValue += static_cast<int64_t>(whole);
}

int64_t LocalClock::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

CivilTime LocalClock::ToCivil(int64_t s) {
    // Integer division rounds toward zero, so times before 1970 are shifted to round down: -1
    // gives day -1 and 86399 left over, 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    int64_t rem = s - days * 86400;
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March here: day 61 gives 307 / 153 = 2, which is May, and the next line
    // gives day 1.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
    CivilTime c{};
    c.year = static_cast<int>(y);
    c.month = static_cast<int>(m);
    c.day = static_cast<int>(d);
    c.hour = static_cast<int>(rem / 3600);
    c.minute = static_cast<int>(rem % 3600 / 60);
    c.second = static_cast<int>(rem % 60);
    // Adding 11 keeps the sum positive for days before 1970; day 0 gives 11 % 7 = 4, day -1 gives
    // 3.
    c.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return c;
}

int64_t LocalClock::Midnight(int64_t s) {
    int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    return days * 86400;
}

std::string LocalClock::Format(int64_t s) {
    CivilTime c = ToCivil(s);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

}  // namespace platform
