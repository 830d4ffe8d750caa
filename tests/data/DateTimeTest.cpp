/*
 * Checks the calendar type the save uses for its time stamps, and the clock that supplies the
 * current moment and zone. Dates are held as ticks counted from year 1, and the fields, arithmetic
 * and clamping are tested on those. The packed form adds a zone step: local time goes to UTC when
 * packed and back to the local time of the zone in force when read. GameClock's settings are
 * shared by the whole process, so tests that change them hold a guard object that restores the
 * system clock.
 */
#include "data/DateTime.h"
#include "data/GameClock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct ClockGuard {
    // Runs on leaving the test, also after a failed assertion returns early, so a pinned time or
    // offset never reaches the next test.
    ~ClockGuard() { GameClock::UseSystemClock(); }
};

TEST(DateTime, CalendarFieldsAgreeWithKnownDates) {
    struct Case {
        int y, m, d;
        int64_t ticks;
        DayOfWeek dow;
        int doy;
    };
    // Tick counts of midnights: (proleptic Gregorian ordinal - 1) × 864e9.
    const Case cases[] = {
        {1, 1, 1, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 621355968000000000LL, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 630873792000000000LL, DayOfWeek::Tuesday, 60},
        {1900, 3, 1, 599317056000000000LL, DayOfWeek::Thursday, 60}, // 1900 is not a leap year
        {2024, 12, 31, 638712000000000000LL, DayOfWeek::Tuesday, 366},
        {9999, 12, 31, 3155378112000000000LL, DayOfWeek::Friday, 365},
    };
    // Day-of-year shows the leap rule: 29 February 2000 is 31 + 29 = 60, and 1 March 1900 is 31 +
    // 28 + 1 = 60 as well.
    for (const auto& c : cases) {
        DateTime t(c.y, c.m, c.d);
        SCOPED_TRACE(t.ToString());
        EXPECT_EQ(t.Ticks(), c.ticks);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.DayOfWeek(), c.dow);
        EXPECT_EQ(t.DayOfYear(), c.doy);
    }
}

TEST(DateTime, EveryDayRoundTripsThroughItsFields) {
    // Walk four centuries day by day: catches off-by-one at month, leap and century edges.
    DateTime t(1900, 1, 1);
    int expectedDoy = 1;
    int lastYear = 1900;
    // 146097 days are exactly 400 Gregorian years, 400 x 365 + 97 leap days, so the walk runs from
    // 1900-01-01 to 2299-12-31 and meets both kinds of century year.
    for (int i = 0; i < 146097; ++i, t = t.AddDays(1)) {
        if (t.Year() != lastYear) {
            lastYear = t.Year();
            expectedDoy = 1;
        }
        ASSERT_EQ(DateTime(t.Year(), t.Month(), t.Day()), t) << t.ToString();
        // The expected number is counted independently and restarts at 1 when the year changes.
        // Assertions are used so that one wrong day stops the walk instead of reporting the many
        // that follow.
        ASSERT_EQ(t.DayOfYear(), expectedDoy++) << t.ToString();
    }
}

TEST(DateTime, TimeOfDayArithmeticAndSpans) {
    DateTime t(2024, 3, 9, 23, 59, 30);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 30);
    // 45 seconds after 23:59:30 carries through minute, hour and day.
    DateTime next = t.AddSeconds(45);
    EXPECT_EQ(next, DateTime(2024, 3, 10, 0, 0, 15));
    EXPECT_EQ(next.Date(), DateTime(2024, 3, 10));
    EXPECT_EQ(t.AddHours(-24), DateTime(2024, 3, 8, 23, 59, 30));
    // Fractions of a day count: 1.5 days are 36 hours, from the 9th at 23:59:30 to the 11th at
    // 11:59:30.
    EXPECT_EQ(t.AddDays(1.5), DateTime(2024, 3, 11, 11, 59, 30));

    TimeSpan span = next - t;
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 45.0);
    TimeSpan back = t - DateTime(2024, 3, 1, 11, 59, 30);
    EXPECT_DOUBLE_EQ(back.TotalDays(), 8.5);
    // Days() and Hours() split the span, 8 days and 12 hours left over, whereas the Total forms
    // give the whole span in one unit. Rounding down would turn -8.5 days into -9.
    EXPECT_EQ(back.Days(), 8);
    EXPECT_EQ(back.Hours(), 12);
    EXPECT_DOUBLE_EQ((-back).TotalHours(), -204.0);
    EXPECT_EQ((-back).Days(), -8); // truncated toward zero
    EXPECT_LT(t, next);
    // There is no 31 February, so the day is cut to the month's last, the 29th in a leap year.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
}

// Excess days and months are cut to the nearest valid value and don't roll over: month 13 becomes
// December of the same year, not January of the next. The 1e300 case must be bounded while still a
// double, since converting it to an integer is undefined.
TEST(DateTime, OutOfRangeInputStaysInsideTheCalendar) {
    EXPECT_EQ(DateTime(2023, 2, 31), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2023, 13, 1), DateTime(2023, 12, 1));
    EXPECT_EQ(DateTime::MaxValue().AddDays(10), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue());
    EXPECT_EQ(DateTime(2020, 1, 1).AddDays(1e300), DateTime::MaxValue());
}

TEST(DateTime, PackedFormIsUtcTicksWithTheTopBitSet) {
    ClockGuard guard;
    GameClock::SetUtcOffset(TimeSpan(0, 7, 0, 0)); // a zone seven hours east
    DateTime local(2024, 5, 1, 10, 0, 0);
    int64_t packed = local.ToPacked();
    EXPECT_LT(packed, 0); // top bit set: a negative long in the document
    uint64_t expected = static_cast<uint64_t>(DateTime(2024, 5, 1, 3, 0, 0).Ticks()) | 0x8000000000000000ULL;
    EXPECT_EQ(static_cast<uint64_t>(packed), expected);
    EXPECT_EQ(DateTime::FromPacked(packed), local);

    // Read in another zone, the same instant shows that zone's wall clock.
    GameClock::SetUtcOffset(TimeSpan(0, -2, 0, 0));
    EXPECT_EQ(DateTime::FromPacked(packed), DateTime(2024, 5, 1, 1, 0, 0));

    // Just after year 1 east of Greenwich the UTC moment is negative and wraps below 2^62.
    GameClock::SetUtcOffset(TimeSpan(0, 7, 0, 0));
    // 03:00 local minus seven hours is four hours before tick zero. The reader has to recognise
    // such a wrapped value as negative and not as a far future date.
    DateTime early(1, 1, 1, 3, 0, 0);
    EXPECT_EQ(DateTime::FromPacked(early.ToPacked()), early);
}

TEST(DateTime, PackedValuesThatNameNoMomentAreRejected) {
    ClockGuard guard;
    // With a zero offset local and UTC times coincide, so the same moment is expected whatever
    // marker the value carries.
    GameClock::SetUtcOffset(TimeSpan());
    // Unmarked and UTC-marked values are accepted too.
    EXPECT_EQ(DateTime::FromPacked(DateTime(2020, 1, 1).Ticks()), DateTime(2020, 1, 1));
    EXPECT_EQ(
        DateTime::FromPacked(static_cast<int64_t>(0x4000000000000000ULL | DateTime(2020, 1, 1).Ticks())),
        DateTime(2020, 1, 1));
    EXPECT_FALSE(DateTime::FromPacked(DateTime::MAX_TICKS + 1).has_value());
    // 0x3000000000000000 is about 3.46e18, beyond the ticks of the last day in year 9999 (about
    // 3.16e18), so a correct marker bit doesn't save it.
    EXPECT_FALSE(DateTime::FromPacked(static_cast<int64_t>(0x8000000000000000ULL | 0x3000000000000000ULL)));
    EXPECT_FALSE(DateTime::FromPacked(-1).has_value());
}

// Runs with the process time zone set to `zone`, restoring it afterwards.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // The value is copied into a string because the buffer getenv returns may change with the
        // setenv that follows.
        if (const char* tz = std::getenv("TZ")) _old = tz;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again. Without it local time conversions may go on using the
        // old zone.
        tzset();
    }
    ~ZoneGuard() {
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        GameClock::UseSystemClock();
    }

private:
    // Empty when TZ was not set at all, in which case the destructor removes the variable instead
    // of setting it to some value.
    std::optional<std::string> _old;
};

TEST(DateTime, PackedFormUsesTheSystemZoneAcrossDaylightSaving) {
    ZoneGuard zone("Europe/Berlin"); // +1 in winter, +2 from 2024-03-31 02:00 to 2024-10-27 03:00
    GameClock::UseSystemClock();
    // Masks off the two marker bits at the top, which leaves the UTC ticks that were stored.
    auto utcOf = [](DateTime local) {
        return DateTime::FromTicks(
            static_cast<int64_t>(static_cast<uint64_t>(local.ToPacked()) & 0x3FFFFFFFFFFFFFFFULL));
    };
    // readBack is separate from local because a time inside the spring gap doesn't return
    // unchanged.
    struct Case {
        DateTime local, utc, readBack;
    };
    const Case cases[] = {
        {DateTime(2024, 1, 15, 12, 0, 0), DateTime(2024, 1, 15, 11, 0, 0), DateTime(2024, 1, 15, 12, 0, 0)},
        {DateTime(2024, 7, 1, 12, 0, 0), DateTime(2024, 7, 1, 10, 0, 0), DateTime(2024, 7, 1, 12, 0, 0)},
        {DateTime(2024, 3, 31, 1, 59, 0), DateTime(2024, 3, 31, 0, 59, 0), DateTime(2024, 3, 31, 1, 59, 0)},
        // 02:30 never happened that night: it is taken at winter time and reads back as 03:30.
        {DateTime(2024, 3, 31, 2, 30, 0), DateTime(2024, 3, 31, 1, 30, 0), DateTime(2024, 3, 31, 3, 30, 0)},
        {DateTime(2024, 3, 31, 3, 0, 0), DateTime(2024, 3, 31, 1, 0, 0), DateTime(2024, 3, 31, 3, 0, 0)},
        // 02:30 happened twice in October: the second (winter) one is taken.
        {DateTime(2024, 10, 27, 2, 30, 0), DateTime(2024, 10, 27, 1, 30, 0),
         DateTime(2024, 10, 27, 2, 30, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utcOf(c.local), c.utc) << c.local.ToString();
        EXPECT_EQ(DateTime::FromPacked(c.local.ToPacked()), c.readBack) << c.local.ToString();
    }
    // The first summer-time 02:30 (00:30 UTC) reads as local 02:30.
    int64_t firstPass =
        static_cast<int64_t>(0x8000000000000000ULL | DateTime(2024, 10, 27, 0, 30, 0).Ticks());
    // Both passes show 02:30 on the wall clock, 00:30 UTC + 2 h and 01:30 UTC + 1 h. Packing the
    // result again would store the second one, so this value shifts by an hour on a round trip.
    EXPECT_EQ(DateTime::FromPacked(firstPass), DateTime(2024, 10, 27, 2, 30, 0));
}

TEST(GameClock, PinnedClockIsWhatTheGameReads) {
    ClockGuard guard;
    GameClock::SetNow(DateTime(2024, 2, 28, 23, 0, 0));
    EXPECT_EQ(GameClock::Now(), DateTime(2024, 2, 28, 23, 0, 0));
    // Advancing moves the pinned time itself, here across midnight into the leap day.
    GameClock::Advance(TimeSpan::FromHours(2));
    EXPECT_EQ(GameClock::Now(), DateTime(2024, 2, 29, 1, 0, 0));
    GameClock::UseSystemClock();
    EXPECT_FALSE(GameClock::IsPinned());
    EXPECT_GT(GameClock::Now(), DateTime(2024, 1, 1));
}

} // namespace
