/*
 * Checks conversion of four-byte HFS dates into a calendar date with a two-digit year and no
 * seconds. These dates are seconds since 1904-01-01, stored big-endian. The checks use hand-picked
 * instants and every day up to the last 32-bit second in 2040. HfsDateNow is tested with injected
 * clocks that return local seconds since 1970, including wrap-around modulo 2^32, and
 * HostLocalClock under several TZ settings. Helpers build disk dates from instants, so expected
 * values can be written as calendar times.
 */
#include "disk_formats/hfs_date.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "disk_formats/hfs_month_abbreviations.h"
#include "platform/base/byte_order.h"

namespace duvo::disk_formats {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kHfsEpoch = chrono::year{1904} / 1 / 1;
constexpr chrono::sys_days kUnixEpoch = chrono::year{1970} / 1 / 1;

struct Instant {
    int year, month, day, hour, minute, second;
};

// Counts in 64 bits, so instants before an epoch or past 2040 give exact, possibly negative,
// values. DiskDate then reduces them modulo 2^32.
std::int64_t SecondsSince(chrono::sys_days epoch, const Instant& at) {
    const chrono::sys_days date = chrono::year{at.year} / at.month / at.day;
    return (date - epoch).count() * std::int64_t{86400} + at.hour * 3600 + at.minute * 60 + at.second;
}

HfsDiskDate DiskDate(std::uint32_t seconds) {
    HfsDiskDate date{};
    base::StoreBe(date, 0, 4, seconds);
    return date;
}

HfsDiskDate DiskDate(const Instant& at) {
    return DiskDate(static_cast<std::uint32_t>(SecondsSince(kHfsEpoch, at)));
}

TEST(HfsDateToCalendar, TemplateDateReadsAsTheBrowserShowsIt) {
    const HfsCalendarDate date = HfsDateToCalendar({0xAB, 0x80, 0x9D, 0x54});
    EXPECT_EQ(date, (HfsCalendarDate{95, 3, 6, 11, 7}));
    EXPECT_STREQ(MonthAbbreviation(date.month), "Mar");
}

TEST(HfsDateToCalendar, CycleStartsFromTheTableOpenTheirYear) {
    struct Case {
        std::uint32_t seconds;
        int year;
    };
    const Case cases[] = {
        {0x8EF45680, 80}, {0x967A7600, 84}, {0x9E009580, 88},
        {0xA586B500, 92}, {0xAD0CD480, 96}, {0xB492F400, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HfsDateToCalendar(DiskDate(c.seconds)), (HfsCalendarDate{c.year, 1, 1, 0, 0})) << c.year;
        // The second before each cycle start falls in the previous year's last minute. For the
        // 2000 start, (0 + 99) % 100 gives 99.
        const int before = (c.year + 99) % 100;
        EXPECT_EQ(HfsDateToCalendar(DiskDate(c.seconds - 1)), (HfsCalendarDate{before, 12, 31, 23, 59}))
            << c.year;
    }
}

TEST(HfsDateToCalendar, BoundariesLeapDaysAndTimesOfDay) {
    struct Case {
        Instant at;
        HfsCalendarDate shown;
    };
    const Case cases[] = {
        {{1984, 1, 1, 0, 0, 0}, {84, 1, 1, 0, 0}},  // a cycle start belongs to the new year
        {{1983, 12, 31, 23, 59, 59}, {83, 12, 31, 23, 59}},
        {{1985, 1, 1, 0, 0, 0}, {85, 1, 1, 0, 0}},  // second year of a cycle
        {{1986, 1, 1, 0, 0, 0}, {86, 1, 1, 0, 0}},
        {{1987, 1, 1, 0, 0, 0}, {87, 1, 1, 0, 0}},
        {{1987, 12, 31, 23, 59, 59}, {87, 12, 31, 23, 59}},
        {{1995, 3, 6, 20, 0, 0}, {95, 3, 6, 20, 0}},
        {{1995, 3, 6, 23, 59, 59}, {95, 3, 6, 23, 59}},
        {{1996, 2, 29, 12, 30, 0}, {96, 2, 29, 12, 30}},  // day 60 of a leap year
        {{1996, 3, 1, 0, 0, 0}, {96, 3, 1, 0, 0}},
        {{1996, 12, 31, 23, 59, 59}, {96, 12, 31, 23, 59}},  // day 366
        {{1995, 3, 1, 0, 0, 0}, {95, 3, 1, 0, 0}},           // day 60 of a common year
        {{1995, 2, 28, 23, 59, 0}, {95, 2, 28, 23, 59}},
        {{2000, 2, 29, 6, 5, 4}, {0, 2, 29, 6, 5}},
        {{2001, 1, 1, 0, 0, 0}, {1, 1, 1, 0, 0}},
        {{2002, 7, 31, 8, 15, 0}, {2, 7, 31, 8, 15}},
        {{2003, 12, 31, 23, 59, 59}, {3, 12, 31, 23, 59}},
        // Beyond the years the original cycle table covered, the cycles carry on.
        {{1904, 1, 1, 0, 0, 0}, {4, 1, 1, 0, 0}},
        {{1979, 12, 31, 23, 59, 59}, {79, 12, 31, 23, 59}},
        {{2004, 1, 1, 0, 0, 0}, {4, 1, 1, 0, 0}},
        {{2004, 2, 29, 0, 0, 0}, {4, 2, 29, 0, 0}},
        {{2040, 2, 6, 6, 28, 15}, {40, 2, 6, 6, 28}},  // the last second 32 bits hold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HfsDateToCalendar(DiskDate(c.at)), c.shown)
            << c.at.year << "-" << c.at.month << "-" << c.at.day << " " << c.at.hour << ":" << c.at.minute;
    }
    // All ones is the largest stored value, 06:28:15 on 6 February 2040, and the seconds are
    // dropped.
    EXPECT_EQ(HfsDateToCalendar({0xFF, 0xFF, 0xFF, 0xFF}), (HfsCalendarDate{40, 2, 6, 6, 28}));
}

// Every day HFS can record, at its first and last minute, against the standard library's calendar.
TEST(HfsDateToCalendar, AgreesWithTheCivilCalendarOnEveryDay) {
    // The last whole day ends here, since 23:59 on 6 February 2040 lies past what 32 bits hold.
    const chrono::sys_days last = chrono::year{2040} / 2 / 5;
    for (chrono::sys_days day = kHfsEpoch; day <= last; day += chrono::days{1}) {
        const chrono::year_month_day civil{day};
        const int year = static_cast<int>(civil.year());
        const auto seconds = static_cast<std::uint32_t>((day - kHfsEpoch).count() * 86400);
        const HfsCalendarDate expected{year % 100, static_cast<int>(static_cast<unsigned>(civil.month())),
                                       static_cast<int>(static_cast<unsigned>(civil.day())), 0, 0};
        ASSERT_EQ(HfsDateToCalendar(DiskDate(seconds)), expected) << year;
        HfsCalendarDate evening = expected;
        evening.hour = 23;
        evening.minute = 59;
        // Adding 86399 reaches 23:59:59, the day's last second, which must still show the same
        // day.
        ASSERT_EQ(HfsDateToCalendar(DiskDate(seconds + 86399)), evening) << year;
    }
}

TEST(HfsDateNow, MovesTheLocalClockToTheHfsEpoch) {
    struct Case {
        std::int64_t localSeconds;
        HfsDiskDate date;
    };
    // The clock gives local seconds since 1970. HfsDateNow adds the 2082844800 seconds between the
    // epochs and keeps the low 32 bits, so 1904 itself gives zero and the first second past the
    // 32-bit range wraps back to zero.
    const Case cases[] = {
        {SecondsSince(kUnixEpoch, {1995, 3, 6, 11, 7, 0}), {0xAB, 0x80, 0x9D, 0x54}},
        {0, {0x7C, 0x25, 0xB0, 0x80}},  // 2082844800 seconds from 1904 to 1970
        {SecondsSince(kUnixEpoch, {1904, 1, 1, 0, 0, 0}), {0, 0, 0, 0}},
        {SecondsSince(kUnixEpoch, {1904, 1, 1, 0, 0, 0}) - 1, {0xFF, 0xFF, 0xFF, 0xFF}},  // modulo 2^32
        {SecondsSince(kUnixEpoch, {2040, 2, 6, 6, 28, 16}), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HfsDateNow([&] { return c.localSeconds; }), c.date) << c.localSeconds;
    }
    // A clock reading of 2026-12-12 15:07:42 is stored and read back as year 26 at 15:07.
    const std::int64_t afternoon = SecondsSince(kUnixEpoch, {2026, 12, 12, 15, 7, 42});
    EXPECT_EQ(HfsDateToCalendar(HfsDateNow([&] { return afternoon; })), (HfsCalendarDate{26, 12, 12, 15, 7}));
}

// The clock behind HfsDateNow is the local wall clock, not universal time.
TEST(HostLocalClock, FollowsTheLocalTimeZone) {
    const char* saved = std::getenv("TZ");
    const std::optional<std::string> savedZone = saved ? std::optional<std::string>(saved) : std::nullopt;
    struct Case {
        const char* zone;
        std::int64_t offset;
    };
    // In POSIX TZ strings the sign is inverted: XST-3 is three hours ahead of universal time and
    // YST+5:30 is five and a half hours behind, so the expected offsets carry the opposite sign.
    const Case cases[] = {{"UTC0", 0}, {"XST-3", 3 * 3600}, {"YST+5:30", -(5 * 3600 + 1800)}};
    for (const Case& c : cases) {
        setenv("TZ", c.zone, 1);
        // tzset makes the C library take up the new TZ before the clock is read.
        tzset();
        const std::int64_t before = std::time(nullptr);
        const std::int64_t local = HostLocalClock();
        const std::int64_t after = std::time(nullptr);
        // Reading time() on both sides bounds the clock even if a second ticks over between the
        // calls.
        EXPECT_GE(local - c.offset, before) << c.zone;
        EXPECT_LE(local - c.offset, after) << c.zone;
    }
    // Restoring the process's zone keeps later tests from running under the last case's TZ.
    if (savedZone) {
        setenv("TZ", savedZone->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(MonthAbbreviations, NameMonthsOneToTwelve) {
    const char* const expected[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 12; ++month) EXPECT_STREQ(MonthAbbreviation(month), expected[month - 1]);
    // Months outside 1 to 12 are expected to yield an empty string.
    EXPECT_STREQ(MonthAbbreviation(0), "");
    EXPECT_STREQ(MonthAbbreviation(13), "");
}

}  // namespace
}  // namespace duvo::disk_formats
