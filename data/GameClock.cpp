#include "data/GameClock.h"

#include <chrono>
#include <ctime>

namespace {
// 1970-01-01 in ticks since 0001-01-01.
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000LL;

std::optional<DateTime> g_pinned;
std::optional<TimeSpan> g_fixedOffset;

TimeSpan SystemOffsetAtUtc(int64_t utcTicks) {
    int64_t secs = (utcTicks - UNIX_EPOCH_TICKS) / TimeSpan::TICKS_PER_SECOND;
    if (utcTicks < UNIX_EPOCH_TICKS && (utcTicks - UNIX_EPOCH_TICKS) % TimeSpan::TICKS_PER_SECOND != 0)
        --secs;
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return TimeSpan();
    return TimeSpan(static_cast<int64_t>(tm.tm_gmtoff) * TimeSpan::TICKS_PER_SECOND);
}
} // namespace

DateTime GameClock::Now() {
    if (g_pinned) return *g_pinned;
    auto since = std::chrono::system_clock::now().time_since_epoch();
    int64_t utc =
        UNIX_EPOCH_TICKS + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime::FromTicks(utc + UtcOffsetOfUtcTicks(utc).Ticks());
}

void GameClock::SetNow(DateTime now) {
    g_pinned = now;
}

void GameClock::Advance(TimeSpan span) {
    g_pinned = Now().Add(span);
}

void GameClock::UseSystemClock() {
    g_pinned.reset();
    g_fixedOffset.reset();
}

bool GameClock::IsPinned() {
    return g_pinned.has_value();
}

void GameClock::SetUtcOffset(std::optional<TimeSpan> offset) {
    g_fixedOffset = offset;
}

TimeSpan GameClock::UtcOffsetOfUtcTicks(int64_t utcTicks) {
    if (g_fixedOffset) return *g_fixedOffset;
    return SystemOffsetAtUtc(utcTicks);
}

TimeSpan GameClock::UtcOffsetOfLocal(DateTime local) {
    if (g_fixedOffset) return *g_fixedOffset;
    // Offsets change at most once within a day either side, so the offsets a day before and after
    // are the only candidates. An offset fits when it is the one in force at the UTC moment it gives.
    int64_t ticks = local.Ticks();
    TimeSpan before = SystemOffsetAtUtc(ticks - TimeSpan::TICKS_PER_DAY);
    TimeSpan after = SystemOffsetAtUtc(ticks + TimeSpan::TICKS_PER_DAY);
    if (before == after) return before;
    bool beforeFits = SystemOffsetAtUtc(ticks - before.Ticks()) == before;
    bool afterFits = SystemOffsetAtUtc(ticks - after.Ticks()) == after;
    if (beforeFits && afterFits) return before < after ? before : after; // repeated hour: the later one
    if (afterFits) return after;
    // Skipped hour (or only the earlier offset fits): the offset before the change, which moves a
    // time that never happened forward past the gap.
    return before;
}
