/*
 * Converts tick counts to calendar fields and back on the Gregorian calendar. A moment is split
 * into a day number and a time of day: DaysFromCivil builds the day number for the constructor and
 * AddMonths, and CivilFromDays undoes it for the date getters and ToString. Moments beyond the
 * calendar are clamped, except in FromPacked, which returns an empty optional. Only the packed
 * conversions need a time zone, and they get it from GameClock.
 */
#include "data/DateTime.h"

#include "data/GameClock.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {
constexpr int DAYS_PER_400_YEARS = 146097;
constexpr int DAYS_PER_100_YEARS = 36524;
constexpr int DAYS_PER_4_YEARS = 1461;
// Days before each month in a common year, with the year's total at the end so that neighbouring
// entries can be subtracted for every month. Leap days are added by the users of the table.
constexpr int CUMULATIVE_DAYS[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Packed date form marks.
constexpr uint64_t LOCAL_MARK = 0x8000000000000000ULL;
constexpr uint64_t UTC_MARK = 0x4000000000000000ULL;
constexpr uint64_t TICKS_MASK = 0x3FFFFFFFFFFFFFFFULL;
// Negative UTC ticks (a local moment just after 0001-01-01 east of Greenwich) are stored
// shifted by this ceiling.
constexpr int64_t TICKS_CEILING = 0x4000000000000000LL;

int64_t Clamp(int64_t ticks) {
    if (ticks < DateTime::MIN_TICKS) return DateTime::MIN_TICKS;
    if (ticks > DateTime::MAX_TICKS) return DateTime::MAX_TICKS;
    return ticks;
}

int ClampInt(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Day number counted from 0 at 0001-01-01. The month must already be 1 to 12, as it indexes the
// table. For 2024-03-01 the 2023 full years give 738885, January and February add 59 and the leap
// day 1, so the result is 738945.
int64_t DaysFromCivil(int year, int month, int day) {
    int64_t y = year - 1;
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    days += CUMULATIVE_DAYS[month - 1];
    if (month > 2 && DateTime::IsLeapYear(year)) ++days;
    return days + day - 1;
}

struct Civil {
    int Year, Month, Day, DayOfYear;
};

// Inverse of DaysFromCivil for non-negative day numbers, peeling off 400, 100, 4 and 1-year
// cycles. Day 738945 leaves 8460 after five 400-year cycles, 1155 after five 4-year cycles and 60
// after three years, which is year 2024, day 61, March 1.
Civil CivilFromDays(int64_t days) {
    int n = static_cast<int>(days);
    int y400 = n / DAYS_PER_400_YEARS;
    n -= y400 * DAYS_PER_400_YEARS;
    int y100 = n / DAYS_PER_100_YEARS;
    if (y100 == 4) y100 = 3; // last day of a 400-year cycle
    n -= y100 * DAYS_PER_100_YEARS;
    int y4 = n / DAYS_PER_4_YEARS;
    n -= y4 * DAYS_PER_4_YEARS;
    int y1 = n / 365;
    if (y1 == 4) y1 = 3; // last day of a leap year
    n -= y1 * 365;
    Civil c{};
    c.Year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    c.DayOfYear = n + 1;
    bool leap = DateTime::IsLeapYear(c.Year);
    int month = 1;
    while (month < 12) {
        // First day index of the following month, so the leap day already counts when month is 2.
        // The start computed below needs it only from March on.
        int next = CUMULATIVE_DAYS[month] + (leap && month >= 2 ? 1 : 0);
        if (n < next) break;
        ++month;
    }
    int start = CUMULATIVE_DAYS[month - 1] + (leap && month > 2 ? 1 : 0);
    c.Month = month;
    c.Day = n - start + 1;
    return c;
}

TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // Saturate instead of overflowing; NaN counts as nothing.
    if (std::isnan(ticks)) return TimeSpan();
    // The limit lies just under 2^63, so the cast at the end stays within int64_t; infinities are
    // caught here too.
    if (ticks >= 9.2e18) return TimeSpan(std::numeric_limits<int64_t>::max());
    if (ticks <= -9.2e18) return TimeSpan(std::numeric_limits<int64_t>::min());
    return TimeSpan(static_cast<int64_t>(ticks));
}
} // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TICKS_PER_DAY);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TICKS_PER_HOUR);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TICKS_PER_MINUTE);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TICKS_PER_SECOND);
}
TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return FromUnits(ms, TICKS_PER_MILLISECOND);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    month = ClampInt(month, 1, 12);
    int days = CUMULATIVE_DAYS[month] - CUMULATIVE_DAYS[month - 1];
    return month == 2 && IsLeapYear(year) ? days + 1 : days;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    year = ClampInt(year, 1, 9999);
    month = ClampInt(month, 1, 12);
    // Uses the year and month clamped above, so 2023-02-31 becomes 2023-02-28.
    day = ClampInt(day, 1, DaysInMonth(year, month));
    _ticks = DaysFromCivil(year, month, day) * TimeSpan::TICKS_PER_DAY +
             ClampInt(hour, 0, 23) * TimeSpan::TICKS_PER_HOUR +
             ClampInt(minute, 0, 59) * TimeSpan::TICKS_PER_MINUTE +
             ClampInt(second, 0, 59) * TimeSpan::TICKS_PER_SECOND +
             ClampInt(millisecond, 0, 999) * TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime DateTime::FromTicks(int64_t ticks) {
    return DateTime(Clamp(ticks), 0);
}

int DateTime::Year() const {
    return CivilFromDays(_ticks / TimeSpan::TICKS_PER_DAY).Year;
}
int DateTime::Month() const {
    return CivilFromDays(_ticks / TimeSpan::TICKS_PER_DAY).Month;
}
int DateTime::Day() const {
    return CivilFromDays(_ticks / TimeSpan::TICKS_PER_DAY).Day;
}
int DateTime::DayOfYear() const {
    return CivilFromDays(_ticks / TimeSpan::TICKS_PER_DAY).DayOfYear;
}

// 0001-01-01 was a Monday.
::DayOfWeek DateTime::DayOfWeek() const {
    return static_cast<::DayOfWeek>((_ticks / TimeSpan::TICKS_PER_DAY + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TimeSpan::TICKS_PER_DAY, 0);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // _ticks is never negative, so only the upper side can overflow.
    if (ticks > MAX_TICKS - _ticks) return MaxValue();
    // A sum below zero is raised to MinValue by FromTicks.
    return FromTicks(_ticks + ticks);
}

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilFromDays(_ticks / TimeSpan::TICKS_PER_DAY);
    // Counts months from year 0, so year 1 starts at 12. For 2024-01-31 plus one month the total
    // is 24289, which splits into year 2024 and month 2, and the day drops to 29.
    int64_t total = static_cast<int64_t>(c.Year) * 12 + (c.Month - 1) + months;
    if (total < 12) return MinValue();
    if (total >= 10000LL * 12) return MaxValue();
    int year = static_cast<int>(total / 12);
    int month = static_cast<int>(total % 12) + 1;
    int day = c.Day < DaysInMonth(year, month) ? c.Day : DaysInMonth(year, month);
    return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TICKS_PER_DAY + TimeOfDay().Ticks(), 0);
}

int64_t DateTime::ToPacked() const {
    int64_t utc = _ticks - GameClock::UtcOffsetOfLocal(*this).Ticks();
    // Adding 2^62 makes the value fit the 62 tick bits; FromPacked reverses the shift.
    if (utc < 0) utc += TICKS_CEILING;
    return static_cast<int64_t>((static_cast<uint64_t>(utc) & TICKS_MASK) | LOCAL_MARK);
}

std::optional<DateTime> DateTime::FromPacked(int64_t packed) {
    uint64_t bits = static_cast<uint64_t>(packed);
    int64_t ticks = static_cast<int64_t>(bits & TICKS_MASK);
    if ((bits & LOCAL_MARK) != 0) {
        // Real ticks end near 3.16e18, well below 2^62 (about 4.61e18), so a value within a day of
        // that ceiling can only be a shifted negative.
        if (ticks > TICKS_CEILING - TimeSpan::TICKS_PER_DAY) ticks -= TICKS_CEILING;
    }
    // Up to one day below zero is let through because the zone offset may still bring the moment
    // into the calendar; the local result is checked again below.
    if (ticks < -TimeSpan::TICKS_PER_DAY || ticks > MAX_TICKS) return std::nullopt;
    if ((bits & (LOCAL_MARK | UTC_MARK)) == 0) return DateTime(ticks, 0); // unmarked: already local
    int64_t local = ticks + GameClock::UtcOffsetOfUtcTicks(ticks).Ticks();
    if (local < MIN_TICKS || local > MAX_TICKS) return std::nullopt;
    return DateTime(local, 0);
}

std::string DateTime::ToString() const {
    Civil c = CivilFromDays(_ticks / TimeSpan::TICKS_PER_DAY);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.Year, c.Month, c.Day, Hour(), Minute(),
                  Second());
    return buf;
}
