// --clock: the strict date form, and a clock that runs on with the frames.
#include "app/WallClock.h"
#include "data/GameClock.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace {

TEST(WallClockTest, AcceptsOnlyARealLocalDateAndTime) {
    auto ok = WallClock::Parse("2026-02-28T23:59:59");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Ticks(), DateTime(2026, 2, 28, 23, 59, 59).Ticks());
    EXPECT_TRUE(WallClock::Parse("2028-02-29T00:00:00")) << "a leap day";
    // Each entry breaks one rule: a field out of range, a day its month lacks, a missing digit,
    // another separator, or text after the seconds.
    for (const char* bad :
         {"", "2026-02-29T00:00:00", "2026-13-01T00:00:00", "2026-00-10T00:00:00", "2026-01-01T24:00:00",
          "2026-01-01T10:60:00", "2026-01-01 10:00:00", "2026-1-01T10:00:00", "2026-01-01T10:00:00Z",
          "0000-01-01T00:00:00", "abcd-01-01T00:00:00"})
        EXPECT_FALSE(WallClock::Parse(bad)) << bad;
}

TEST(WallClockTest, PinsTheStartAndRunsOnWithTheFrames) {
    const DateTime start(2026, 5, 2, 18, 0, 0);
    {
        engine::World world;
        world.NewScene("T");
        // Adding the system is enough to set the clock, as the next check runs before any frame.
        world.AddSystem(std::make_unique<WallClock>(start));
        EXPECT_EQ(GameClock::Now().Ticks(), start.Ticks());
        for (int i = 0; i < 90; ++i)
            world.Step(1.0f / 60);
        // A tick is 100 ns, so 90 frames of 1/60 s are 1.5 s or 1.5e7 ticks. The margin of 100
        // ticks allows for rounding in the frame time.
        EXPECT_NEAR(static_cast<double>(GameClock::Now().Ticks() - start.Ticks()), 1.5e7, 100.0);
    }
    // GameClock is global, so the real time is put back once the world is gone.
    GameClock::UseSystemClock();
}

} // namespace
