// A local calendar date and time to the second, with the text forms saves
// hold. Written in one fixed pattern; read tolerantly, because existing
// installs hold whatever their device culture produced.
#pragma once

#include <compare>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    static DateTime Now();
    static DateTime FromTimeT(std::time_t t);  // as local time
    std::time_t ToTimeT() const;               // local time to seconds since the epoch
    DateTime AddSeconds(long long s) const { return FromTimeT(ToTimeT() + static_cast<std::time_t>(s)); }
    DateTime AddDays(int days) const { return AddSeconds(86400LL * days); }
    // Seconds from `earlier` to this moment.
    long long SecondsSince(const DateTime& earlier) const {
        return static_cast<long long>(ToTimeT()) - static_cast<long long>(earlier.ToTimeT());
    }

    // "MM/dd/yyyy HH:mm:ss", the form this game writes.
    std::string ToString() const;
    // Reads, in this order of preference:
    //   "MM/dd/yyyy HH:mm:ss" and the en-US general form "M/d/yyyy h:mm:ss AM"
    //   (an "a/b/yyyy" with both numbers up to 12 is read month first);
    //   a day-first "d/M/yyyy H:mm:ss" (also with '-') when the first number
    //   is above 12;
    //   "d.M.yyyy H:mm:ss", always day first (de, ru);
    //   "yyyy/M/d H:mm:ss" (ja, zh);
    //   ISO 8601 "yyyy-MM-ddTHH:mm:ss[.fff][Z|+hh:mm]" (a zone converts to local).
    // Nothing when the text is none of these or names no real moment.
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
