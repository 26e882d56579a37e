/*
 * Turns stored date text into calendar fields and back, and converts those fields to and from
 * seconds since the epoch through the C library's local time zone. Parse offers the text to three
 * readers in turn, each walking its own Cursor from the start. The two slash-style readers hand
 * the rest to FinishWithClock for the time and the range check; the ISO reader handles its own
 * time, fraction and zone. A reader accepts only if nothing but spaces is left over.
 */
#include "engine/serial/DateTime.h"

#include <cctype>
#include <cstdio>

namespace engine {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must already be 1 to 12, since it indexes the table.
int DaysIn(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
// The month test has to stand before DaysIn, which would otherwise read outside its table.
// February 29 passes for 2000 but not for 1900.
bool Valid(const DateTime& d) {
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysIn(d.year, d.month) && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 &&
           d.minute <= 59 && d.second >= 0 && d.second <= 59;
}

// Minimal cursor over the text.
struct Cursor {
    std::string_view s;
    size_t i = 0;
    bool end() const { return i >= s.size(); }
    char peek() const { return end() ? '\0' : s[i]; }
    void spaces() {
        while (!end() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    // 1..maxDigits decimal digits.
    bool number(int& out, int minDigits, int maxDigits) {
        // Stops at maxDigits and leaves further digits unread, so "123/" read with a limit of 2
        // fails at the separator. On failure out is untouched, but the cursor stays past the
        // digits it read.
        int n = 0, v = 0;
        while (!end() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (n < minDigits) return false;
        out = v;
        return true;
    }
    // Moves only on a match, so a call can also test for an optional character.
    bool lit(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
};

// h:mm[:ss] with an optional AM/PM marker; true on success.
bool ParseClock(Cursor& c, DateTime& d) {
    if (!c.number(d.hour, 1, 2) || !c.lit(':') || !c.number(d.minute, 2, 2)) return false;
    d.second = 0;
    if (c.lit(':') && !c.number(d.second, 2, 2)) return false;
    c.spaces();
    if (!c.end()) {
        char a = static_cast<char>(std::toupper(static_cast<unsigned char>(c.peek())));
        if (a != 'A' && a != 'P') return false;
        ++c.i;
        if (std::toupper(static_cast<unsigned char>(c.peek())) != 'M') return false;
        ++c.i;
        if (d.hour < 1 || d.hour > 12) return false;
        // 12 % 12 is 0, so 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15.
        d.hour = d.hour % 12 + (a == 'P' ? 12 : 0);
    }
    return true;
}

// The time after a date, if any, and nothing else.
std::optional<DateTime> FinishWithClock(Cursor& c, DateTime d) {
    // With no time in the text the clock fields keep their zeros, which is midnight. Valid runs
    // last because the readers check digit counts, not ranges.
    c.spaces();
    if (!c.end() && !ParseClock(c, d)) return std::nullopt;
    c.spaces();
    if (!c.end() || !Valid(d)) return std::nullopt;
    return d;
}

// "yyyy/M/d ..." (ja, zh).
std::optional<DateTime> ParseYearFirst(std::string_view text) {
    Cursor c{text};
    c.spaces();
    DateTime d;
    if (!c.number(d.year, 4, 4) || !c.lit('/') || !c.number(d.month, 1, 2) || !c.lit('/') ||
        !c.number(d.day, 1, 2))
        return std::nullopt;
    return FinishWithClock(c, d);
}

std::optional<DateTime> ParseSlashed(std::string_view text) {
    Cursor c{text};
    c.spaces();
    int a, b, y;
    if (!c.number(a, 1, 2)) return std::nullopt;
    // The same separator must come twice: "1/2.2024" is refused.
    char sep = c.peek();
    if (sep != '/' && sep != '.' && sep != '-') return std::nullopt;
    ++c.i;
    if (!c.number(b, 1, 2) || !c.lit(sep) || !c.number(y, 4, 4)) return std::nullopt;
    DateTime d;
    d.year = y;
    // "03.04.2024" is 3 April, "25/12/2024" is 25 December, and "03/04/2024" falls to the last
    // branch as March 4.
    if (sep == '.' || a > 12) {
        // Cultures that write '.' dates put the day first (de, ru, ...); a
        // first number above 12 cannot be a month whatever the separator.
        d.day = a;
        d.month = b;
    } else if (sep == '-') {
        return std::nullopt;  // '-' with a month-sized first number is ambiguous
    } else {
        // Month first: en-US and our own pattern; an en-GB date with both
        // numbers up to 12 reads the same way, as it always has.
        d.month = a;
        d.day = b;
    }
    return FinishWithClock(c, d);
}

std::optional<DateTime> ParseIso(std::string_view text) {
    Cursor c{text};
    c.spaces();
    DateTime d;
    if (!c.number(d.year, 4, 4) || !c.lit('-') || !c.number(d.month, 2, 2) || !c.lit('-') ||
        !c.number(d.day, 2, 2))
        return std::nullopt;
    bool zoned = false;
    long offset = 0;
    if (c.lit('T') || c.lit(' ')) {
        if (!c.number(d.hour, 2, 2) || !c.lit(':') || !c.number(d.minute, 2, 2)) return std::nullopt;
        if (c.lit(':') && !c.number(d.second, 2, 2)) return std::nullopt;
        if (c.lit('.') || c.lit(',')) {
            // The fraction is read and dropped. Nine digits still fit an int; the loop skips the
            // rest.
            int frac;
            if (!c.number(frac, 1, 9)) return std::nullopt;
            while (std::isdigit(static_cast<unsigned char>(c.peek()))) ++c.i;
        }
        if (c.lit('Z')) {
            zoned = true;
        } else if (c.peek() == '+' || c.peek() == '-') {
            int sign = c.peek() == '-' ? -1 : 1;
            ++c.i;
            int oh, om = 0;
            if (!c.number(oh, 2, 2)) return std::nullopt;
            // Colon and minutes are both optional: "+05:30", "+0530" and "+05" all pass.
            c.lit(':');
            if (!c.end() && !c.number(om, 2, 2)) return std::nullopt;
            if (oh > 14 || om > 59) return std::nullopt;
            zoned = true;
            offset = sign * (oh * 3600L + om * 60L);
        }
    }
    c.spaces();
    // Checked before timegm, which would quietly roll February 30 over into March.
    if (!c.end() || !Valid(d)) return std::nullopt;
    if (!zoned) return d;
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    tm.tm_sec = d.second;
    // timegm takes the fields as UTC, so subtracting the offset gives the true moment: 12:00+05:30
    // is 12:00 less 19800 seconds, 06:30 UTC. FromTimeT then makes it local.
    return DateTime::FromTimeT(timegm(&tm) - offset);
}

}  // namespace

DateTime DateTime::Now() { return FromTimeT(std::time(nullptr)); }

DateTime DateTime::FromTimeT(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    return d;
}

std::time_t DateTime::ToTimeT() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Negative lets mktime work out whether summer time applies on that date.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute,
                  second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // The order cannot misread a year-first text: ParseSlashed takes at most two digits before its
    // separator, so "2024/3/5" and "2024-03-05" fall through to the later readers.
    if (auto d = ParseSlashed(text)) return d;
    if (auto d = ParseYearFirst(text)) return d;
    return ParseIso(text);
}

}  // namespace engine
