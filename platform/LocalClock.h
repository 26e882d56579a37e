// Local wall-clock time as seconds on the local calendar (the local date and
// time read as if it were UTC), so day and hour arithmetic stays simple.
// Tests pin it to a chosen moment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct CivilTime {
    int year, month, day, hour, minute, second;
    int weekday;  // 0 = Sunday
};

class LocalClock {
public:
    static int64_t Now();
    static void SetNowForTests(std::optional<int64_t> localSeconds);
    // Headless runs: the clock starts at the wall-clock time and then moves
    // only by the frames' seconds (Advance), so a scripted minute away is a
    // minute on this clock however fast the frames run.
    static void FollowFrames();
    static void Advance(double seconds);
    // Back to the wall clock.
    static void FollowWallClock() { SetNowForTests(std::nullopt); }
    static int64_t FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static CivilTime ToCivil(int64_t localSeconds);
    static int64_t Midnight(int64_t localSeconds);
    // "2024-05-01T17:00:00"
    static std::string Format(int64_t localSeconds);
};

}  // namespace platform
