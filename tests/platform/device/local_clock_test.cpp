/*
 * Checks a clock that counts ticks of a ten-millionth of a second from the first day of year 1 and
 * turns them into calendar moments and text. The first tests are pure conversions: calendar to
 * ticks and back, ticks to text, text to ticks. The later ones move the clock itself, by hand and
 * through the frames of a test world. Its reading outlives a world and passes from one test to the
 * next, so each test that reads the clock sets it first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/device/local_clock.h"
#include "support/test_world.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The result is dereferenced unchecked, so this takes only moments that exist; for 30 February
// there would be nothing to dereference.
int64_t At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *LocalClock::ToTicks({y, mo, d, h, mi, s, 0});
}

}  // namespace

TEST(LocalClock, TicksAndCalendarAgreeAtKnownMoments) {
    struct Case {
        CalendarTime t;
        int64_t ticks;
    };
    // The third row can be worked out by hand: 719,162 days lie between 0001-01-01 and 1970-01-01,
    // and at 864,000,000,000 ticks a day they make 621,355,968,000,000,000.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1, 1, 2, 0, 0, 0, 0}, LocalClock::TicksPerDay},
        {{1970, 1, 1, 0, 0, 0, 0}, 621'355'968'000'000'000},
        {{2000, 1, 1, 0, 0, 0, 0}, 630'822'816'000'000'000},
        {{2000, 2, 29, 12, 30, 15, 1234567}, 630'874'242'151'234'567},
        {{9999, 12, 31, 23, 59, 59, 9'999'999}, LocalClock::MaxTicks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(LocalClock::ToTicks(c.t), c.ticks);
        CalendarTime back = LocalClock::ToCalendar(c.ticks);
        EXPECT_EQ(
            (std::vector<int64_t>{back.year, back.month, back.day, back.hour, back.minute, back.second, back.subTicks}),
            (std::vector<int64_t>{c.t.year, c.t.month, c.t.day, c.t.hour, c.t.minute, c.t.second, c.t.subTicks}));
    }
}

TEST(LocalClock, EveryDayOfLeapAndCommonYearsRoundTrips) {
    // 100 and 1900 divide by 100 but not by 400 and so have 365 days, while 400 and 2000 have 366.
    for (int year : {1, 4, 100, 400, 1900, 2000, 2023, 2024, 9999}) {
        SCOPED_TRACE(year);
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        // Moves on one day for each date accepted, so a gap or an overlap between two dates shows
        // at the first date after it.
        int64_t expected = At(year, 1, 1);
        int days = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                auto t = LocalClock::ToTicks({year, month, day, 0, 0, 0, 0});
                // Dates such as 31 April give no ticks and are passed over; the day count after
                // the loops catches a date wrongly refused or let in.
                if (!t) continue;
                EXPECT_EQ(*t, expected) << month << "-" << day;
                // The last tick of the day must still belong to it, so rounding up into the next
                // day would fail here.
                CalendarTime c = LocalClock::ToCalendar(*t + LocalClock::TicksPerDay - 1);
                EXPECT_EQ((std::vector<int>{c.year, c.month, c.day, c.hour, c.minute, c.second}),
                          (std::vector<int>{year, month, day, 23, 59, 59}));
                expected += LocalClock::TicksPerDay;
                ++days;
            }
        }
        EXPECT_EQ(days, leap ? 366 : 365);
        EXPECT_EQ(LocalClock::ToTicks({year, 2, 29, 0, 0, 0, 0}).has_value(), leap);
    }
}

TEST(LocalClock, FormatAndParseReadEachOtherBack) {
    // 4,000,000 ticks are 0.4 s, so reading the text back gives the whole second and not t itself.
    int64_t t = At(2024, 2, 29, 13, 5, 9) + 4'000'000;  // the fraction is not written
    EXPECT_EQ(LocalClock::Format(t), "2024-02-29 13:05:09");
    EXPECT_EQ(LocalClock::Parse(LocalClock::Format(t)), At(2024, 2, 29, 13, 5, 9));
    EXPECT_EQ(LocalClock::ParseIso("2024-02-29T13:05:09"), At(2024, 2, 29, 13, 5, 9));
    EXPECT_EQ(LocalClock::Format(0), "0001-01-01 00:00:00");
    EXPECT_EQ(LocalClock::Format(LocalClock::MaxTicks), "9999-12-31 23:59:59");
    // Ticks below the range are written as the first moment instead of being refused.
    EXPECT_EQ(LocalClock::Format(-5), "0001-01-01 00:00:00");
}

TEST(LocalClock, ParseIsoRejectsEverythingButAValidMoment) {
    // The entry with an explicit length of 19 is as long as a valid moment but has a NUL where the
    // second colon belongs. The octal escape takes three digits, which leaves one '0', and the
    // literal's own terminator fills the last place.
    const std::string bad[] = {
        "",
        "garbage",
        "2024-02-30T00:00:00",
        "2023-02-29T00:00:00",
        "1900-02-29T00:00:00",
        "2024-13-01T00:00:00",
        "2024-00-10T00:00:00",
        "2024-04-31T00:00:00",
        "0000-12-31T23:59:59",
        "2024-01-01T24:00:00",
        "2024-01-01T23:60:00",
        "2024-01-01T23:59:60",
        "2024-01-01 00:00:00",
        "2024-1-01T00:00:00",
        "2024-01-01T00:00:00Z",
        "2024-01-01T00:00:00.5",
        " 2024-01-01T00:00:00",
        "+024-01-01T00:00:00",
        "-024-01-01T00:00:00",
        "2024-01-01T0a:00:00",
        "2024/01/01T00:00:00",
        std::string("2024-01-01T00:00\0000", 19),
        "99999-01-01T00:00:00",
    };
    for (const std::string& s : bad) EXPECT_FALSE(LocalClock::ParseIso(s).has_value()) << s;
}

TEST(LocalClock, SetAndAdvanceMoveTheClockWithinItsRange) {
    TestWorld w;
    int64_t t0 = At(2023, 12, 31, 23, 59, 0);
    ASSERT_TRUE(LocalClock::Set(t0));
    EXPECT_EQ(LocalClock::Now(), t0);
    EXPECT_TRUE(LocalClock::AdvanceSeconds(90));
    EXPECT_EQ(LocalClock::Format(LocalClock::Now()), "2024-01-01 00:00:30");
    EXPECT_TRUE(LocalClock::AdvanceSeconds(-86400.5));
    // 86,400.5 s at 10,000,000 ticks a second are 864,005,000,000 ticks.
    EXPECT_EQ(LocalClock::Now(), t0 + 90 * LocalClock::TicksPerSecond - 864'005'000'000);
    EXPECT_FALSE(LocalClock::AdvanceSeconds(std::nan("")));
    // Set refuses a value outside the range and leaves the clock as it was, whereas
    // AdvanceSeconds, further down, stops at the nearer end and still reports success.
    EXPECT_FALSE(LocalClock::Set(-1));
    EXPECT_FALSE(LocalClock::Set(LocalClock::MaxTicks + 1));
    EXPECT_EQ(LocalClock::Now(), t0 + 90 * LocalClock::TicksPerSecond - 864'005'000'000);
    EXPECT_TRUE(LocalClock::AdvanceSeconds(1e300));
    EXPECT_EQ(LocalClock::Now(), LocalClock::MaxTicks);
    EXPECT_TRUE(LocalClock::AdvanceSeconds(-1e300));
    EXPECT_EQ(LocalClock::Now(), 0);
}

TEST(LocalClock, RunsWithTheWorldsUnscaledTimeAndCarriesOnInANewWorld) {
    int64_t t0 = At(2024, 6, 1, 12, 0, 0);
    {
        // Frames of 0.1 s: 10 of them make one second and 600 make a minute, so the clock ends
        // this world at 12:01:01.
        TestWorld w(0.1f);
        Time::SetTimeScale(0.0f);  // game time stands still; the clock does not
        LocalClock::Set(t0);
        w.RunFrames(10);
        EXPECT_EQ(LocalClock::Now(), t0 + LocalClock::TicksPerSecond);
        w.RunFrames(600);
        EXPECT_EQ(LocalClock::Format(LocalClock::Now()), "2024-06-01 12:01:01");
    }
    TestWorld next(0.1f);
    EXPECT_EQ(LocalClock::Format(LocalClock::Now()), "2024-06-01 12:01:01");
    next.RunFrames(10);
    EXPECT_EQ(LocalClock::Format(LocalClock::Now()), "2024-06-01 12:01:02");
}

TEST(LocalClock, StartsAtTheRealLocalTime) {
    TestWorld w;
    LocalClock::ResetToSystemTime();
    const time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Local ticks minus the epoch, less the zone's offset, is the system's UTC time.
    const double utc = static_cast<double>(LocalClock::Now() - At(1970, 1, 1)) / LocalClock::TicksPerSecond -
                       local.tm_gmtoff;
    // In a zone one hour ahead of UTC the local reading is 3,600 s larger and the offset takes
    // those off again. The tolerance covers the whole seconds of the system time and the moment
    // between the two readings.
    EXPECT_NEAR(utc, static_cast<double>(now), 2.0);
}
