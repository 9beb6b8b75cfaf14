// The device's local clock: a signed 64-bit count of 100-nanosecond ticks since
// 0001-01-01 00:00:00 local time (proleptic Gregorian calendar), the unit the game stores.
//
// It starts at the real local time when first read, then runs with the current world's
// unscaled time rather than the wall clock, so a run with a fixed frame time is repeatable
// relative to its start; tests and the driver set it and move it. When a new world starts
// (its time begins again at 0) the clock carries on from where it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CalendarTime {
    int year = 1;          // 1..9999
    int month = 1;         // 1..12
    int day = 1;           // 1..days in the month
    int hour = 0;          // 0..23
    int minute = 0;        // 0..59
    int second = 0;        // 0..59
    int64_t subTicks = 0;  // 0..TicksPerSecond-1
};

class LocalClock {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr int64_t MinTicks = 0;                          // 0001-01-01 00:00:00
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    static int64_t Now();
    // False (and the clock unchanged) outside MinTicks..MaxTicks.
    static bool Set(int64_t ticks);
    // Moves the clock by `seconds` (negative goes back), stopping at the ends of the range;
    // false for a number that is not finite.
    static bool AdvanceSeconds(double seconds);
    // Back to the real local time.
    static void ResetToSystemTime();
    // The real local time, read from the system clock.
    static int64_t SystemNow();

    // Null for fields out of range (a 30 February, hour 24, year 0 or 10000).
    static std::optional<int64_t> ToTicks(const CalendarTime& t);
    // Ticks outside the range are taken as its nearest end.
    static CalendarTime ToCalendar(int64_t ticks);

    // "YYYY-MM-DD HH:MM:SS" (the fraction of a second is dropped).
    static std::string Format(int64_t ticks);
    // Exactly "YYYY-MM-DDTHH:MM:SS" with valid fields; null for anything else.
    static std::optional<int64_t> ParseIso(std::string_view text);
    // Format's own form, "YYYY-MM-DD HH:MM:SS", read back just as strictly.
    static std::optional<int64_t> Parse(std::string_view text);
};

}  // namespace engine
