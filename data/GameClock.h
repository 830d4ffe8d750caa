#pragma once
// The one place the game reads the local wall clock. Energy regeneration, premium days and the
// daily roll-over all ask Now(), so tests can pin the date, move it, or give a fixed zone.
#include "data/DateTime.h"

#include <optional>

class GameClock {
public:
    // The current local time: the pinned moment if one was set, else the system clock.
    static DateTime Now();

    // Pins the clock (tests, replays); Now() returns exactly this until changed.
    static void SetNow(DateTime now);
    // Moves the clock on by `span`; an unpinned clock is pinned at Now() + span.
    static void Advance(TimeSpan span);
    // Back to the system clock and the system time zone.
    static void UseSystemClock();
    static bool IsPinned();

    // A fixed offset of local time from UTC instead of the system zone (tests of the packed date
    // form); nullopt returns to the system zone.
    static void SetUtcOffset(std::optional<TimeSpan> offset);

    // Local minus UTC at a moment given in UTC ticks / as a local time.
    static TimeSpan UtcOffsetOfUtcTicks(int64_t utcTicks);
    static TimeSpan UtcOffsetOfLocal(DateTime local);
};
