/*
 * Reads the time as a base tick count plus the unscaled world time passed since an anchor, and
 * converts ticks to and from calendar fields. Setting, advancing or resetting the clock makes a
 * new base and anchor; a reading makes them only on first use or when the world has changed.
 * Calendar conversions go through a count of days from 1970, shifted so that 0001-01-01 is day 0.
 * Parsed text passes the same field checks as any other calendar time.
 */
#include "platform/device/local_clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/time.h"
#include "platform/core/world.h"

namespace engine {

namespace {

// Days from 1970-01-01 to a civil date, for any year (after H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count with the year before, so a year runs from March and the leap day
    // comes last: 2000-02-29 is day 365 of year 1999.
    y -= m <= 2;
    // Division truncates toward zero; taking 399 off a negative year makes it round down, so year
    // -1 falls in era -1.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // From March the month lengths repeat in runs of five months, 153 days each; for 1 April this
    // gives (153 + 2) / 5 = 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 days make 400 years, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The era's last day, 146096, gives (146096 -
    // 100 + 4 - 1) / 365 = 399; without the last term it would spill into year 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

const int64_t kDayOne = DaysFromCivil(1, 1, 1);

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1..12, as it indexes the table; ToTicks checks it before calling.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

int64_t Clamp(int64_t t) {
    return t < LocalClock::MinTicks ? LocalClock::MinTicks : (t > LocalClock::MaxTicks ? LocalClock::MaxTicks : t);
}

// Seconds to ticks, saturating well inside int64 so sums of two stay exact.
int64_t SecondsToTicks(double seconds) {
    constexpr double limit = static_cast<double>(LocalClock::MaxTicks) + 1.0;
    double t = seconds * LocalClock::TicksPerSecond;
    // The limits are tested before rounding, since llround has no defined result for a value that
    // does not fit.
    if (t >= limit) return LocalClock::MaxTicks + 1;
    if (t <= -limit) return -LocalClock::MaxTicks - 1;
    return std::llround(t);
}

// The clock: `base` ticks when the world's unscaled time was `anchor`.
struct State {
    bool started = false;
    int64_t base = 0;
    double anchor = 0.0;
    // Only compared, never dereferenced, so it may outlast its world.
    const World* world = nullptr;
    int64_t last = 0;           // the value last read, where a new world carries on from
    double lastUnscaled = 0.0;  // the world's time at that reading
};
State g;

double Unscaled() { return Time::unscaledTime(); }
const World* CurrentWorld() { return World::HasCurrent() ? &World::Current() : nullptr; }

void Anchor(int64_t ticks) {
    g.started = true;
    g.base = Clamp(ticks);
    g.anchor = Unscaled();
    g.world = CurrentWorld();
    // The last reading moves too; otherwise a world change right after Set would carry on from the
    // time before it.
    g.last = g.base;
    g.lastUnscaled = g.anchor;
}

std::optional<int64_t> ParseWith(std::string_view s, char dateTimeSeparator) {
    // YYYY-MM-DD?HH:MM:SS
    static constexpr std::string_view shape = "dddd-dd-dd?dd:dd:dd";
    // The length is checked first, so the loop and the digit reader stay inside the text.
    if (s.size() != shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        char want = shape[i] == '?' ? dateTimeSeparator : shape[i];
        if (want == 'd' ? (s[i] < '0' || s[i] > '9') : s[i] != want) return std::nullopt;
    }
    auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (s[i] - '0');
        return v;
    };
    CalendarTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2), 0};
    // Digits in the right places are not enough: 2023-02-29 fits the shape but comes back null
    // here.
    return LocalClock::ToTicks(t);
}

}  // namespace

int64_t LocalClock::SystemNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    time_t secs = ts.tv_sec;
    if (!localtime_r(&secs, &tm)) gmtime_r(&secs, &tm);
    // A leap second, 60, is folded into 59, because ToTicks refuses anything higher.
    CalendarTime c{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec,
                   ts.tv_nsec / 100};
    auto ticks = ToTicks(c);
    // Should the system date lie outside years 1..9999, the answer is 1970-01-01.
    return ticks ? *ticks : (DaysFromCivil(1970, 1, 1) - kDayOne) * TicksPerDay;
}

int64_t LocalClock::Now() {
    if (!g.started) Anchor(SystemNow());
    const double u = Unscaled();
    if (CurrentWorld() != g.world || u < g.lastUnscaled) {
        // Another world, with its own time: go on from the last reading. (A new world may
        // sit where the old one was; its time starting again gives it away.)
        g.base = g.last;
        g.anchor = u;
        g.world = CurrentWorld();
    }
    // Counted from the anchor each time rather than added to the last reading, so rounding does
    // not pile up. An anchor at 2.0 s read at 5.5 s adds 35,000,000 ticks.
    g.last = Clamp(g.base + SecondsToTicks(u - g.anchor));
    g.lastUnscaled = u;
    return g.last;
}

bool LocalClock::Set(int64_t ticks) {
    if (ticks < MinTicks || ticks > MaxTicks) return false;
    Anchor(ticks);
    return true;
}

bool LocalClock::AdvanceSeconds(double seconds) {
    if (!std::isfinite(seconds)) return false;
    // Now() comes first, so time already run since the old anchor is kept when the new one is set.
    Anchor(Clamp(Now() + SecondsToTicks(seconds)));
    return true;
}

void LocalClock::ResetToSystemTime() { Anchor(SystemNow()); }

std::optional<int64_t> LocalClock::ToTicks(const CalendarTime& t) {
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12) return std::nullopt;
    if (t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return std::nullopt;
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    if (t.subTicks < 0 || t.subTicks >= TicksPerSecond) return std::nullopt;
    const int64_t days = DaysFromCivil(t.year, t.month, t.day) - kDayOne;
    return days * TicksPerDay + (t.hour * 3600 + t.minute * 60 + t.second) * TicksPerSecond + t.subTicks;
}

CalendarTime LocalClock::ToCalendar(int64_t ticks) {
    // Also keeps the remainders below from going negative.
    ticks = Clamp(ticks);
    CalendarTime c;
    CivilFromDays(ticks / TicksPerDay + kDayOne, c.year, c.month, c.day);
    int64_t inDay = ticks % TicksPerDay;
    c.subTicks = inDay % TicksPerSecond;
    int64_t secs = inDay / TicksPerSecond;
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs / 60 % 60);
    c.second = static_cast<int>(secs % 60);
    return c;
}

std::string LocalClock::Format(int64_t ticks) {
    CalendarTime c = ToCalendar(ticks);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}

std::optional<int64_t> LocalClock::ParseIso(std::string_view text) { return ParseWith(text, 'T'); }
std::optional<int64_t> LocalClock::Parse(std::string_view text) { return ParseWith(text, ' '); }

}  // namespace engine
