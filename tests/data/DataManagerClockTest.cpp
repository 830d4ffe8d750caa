// Energy regeneration and the premium period, at chosen moments of the pinned clock.
#include "RulesFixture.h"

namespace {

using ClockRulesTest = RulesFixture;

const DateTime T0(2026, 3, 14, 9, 30);

TEST_F(ClockRulesTest, EnergyRegeneratesOnePointPerTwentyMinutes) {
    struct Case {
        int Energy;
        int SecondsLater;
        int VipRank;
        int WantEnergy;
        int WantMovedSeconds; // how far TimeEnergy moved on
        int WantCountdown;
    };
    const Case cases[] = {
        {5, 0, 0, 5, 0, 1200},
        {5, 1199, 0, 5, 0, 1},
        {5, 1200, 0, 6, 1200, 1200},
        {5, 3 * 1200 + 75, 0, 8, 3600, 1125}, // the remainder carries over
        {19, 5 * 1200, 0, 20, 6000, 1200},    // capped at MaxEnergy
        {19, 5 * 1200, 5, 24, 6000, 1200},    // VIP 5 raises the cap to 35
        {0, 10 * 86400, 0, 20, 10 * 86400, 1200},
        {-3, 1200, 0, 0, 1200, 1200},  // never below 0
        {40, 7200, 0, 40, 7200, 1200}, // energy above the cap (rewards) is kept
    };
    for (const Case& c : cases) {
        Game() = DataGame();
        Player().Energy = c.Energy;
        Player().VipRank = c.VipRank;
        Player().TimeEnergy = T0.ToPacked();
        GameClock::SetNow(T0.AddSeconds(c.SecondsLater));
        const int countdown = Dm().RegenerateEnergy();
        EXPECT_EQ(Player().Energy, c.WantEnergy) << c.Energy << " +" << c.SecondsLater << "s";
        EXPECT_EQ(*DateTime::FromPacked(Player().TimeEnergy), T0.AddSeconds(c.WantMovedSeconds))
            << c.Energy << " +" << c.SecondsLater << "s";
        EXPECT_EQ(countdown, c.WantCountdown) << c.Energy << " +" << c.SecondsLater << "s";
    }
}

TEST_F(ClockRulesTest, EnergyReferenceMomentEdgeCases) {
    GameClock::SetNow(T0);
    // Never set: full energy, counting from now.
    Player().Energy = 3;
    Player().TimeEnergy = 0;
    EXPECT_EQ(Dm().RegenerateEnergy(), 1200);
    EXPECT_EQ(Player().Energy, 20);
    EXPECT_EQ(*DateTime::FromPacked(Player().TimeEnergy), T0);

    // The clock was set back past the reference moment: restart the count, keep the energy.
    Player().Energy = 4;
    Player().TimeEnergy = T0.AddHours(5).ToPacked();
    EXPECT_EQ(Dm().RegenerateEnergy(), 1200);
    EXPECT_EQ(Player().Energy, 4);
    EXPECT_EQ(*DateTime::FromPacked(Player().TimeEnergy), T0);

    // An unreadable stored moment restarts the count too.
    Player().TimeEnergy = 0x3FFFFFFFFFFFFFFF;
    ASSERT_FALSE(DateTime::FromPacked(Player().TimeEnergy).has_value());
    EXPECT_EQ(Dm().RegenerateEnergy(), 1200);
    EXPECT_EQ(Player().Energy, 4);
    EXPECT_EQ(*DateTime::FromPacked(Player().TimeEnergy), T0);

    // Premium: always full, no reference moment.
    Game().IsPremium = true;
    EXPECT_EQ(Dm().RegenerateEnergy(), 0);
    EXPECT_EQ(Player().Energy, 20);
    EXPECT_EQ(Player().TimeEnergy, 0);
}

TEST_F(ClockRulesTest, PremiumAndFirstRunRefillsSetEnergyToTheCap) {
    GameClock::SetNow(T0);
    struct Case {
        bool Premium;
        int Energy;
        int VipRank;
        int WantEnergy;
    };
    const Case cases[] = {
        {true, 3, 0, 20},  {true, 40, 0, 20},  {true, 40, 5, 35},
        {false, 3, 0, 20}, {false, 40, 0, 20}, {false, 36, 5, 35}, // a first run (no reference moment)
    };
    for (const Case& c : cases) {
        Game() = DataGame();
        Game().IsPremium = c.Premium;
        Player().Energy = c.Energy;
        Player().VipRank = c.VipRank;
        Player().TimeEnergy = 0;
        Dm().RegenerateEnergy();
        EXPECT_EQ(Player().Energy, c.WantEnergy) << "premium " << c.Premium << ", energy " << c.Energy;
    }
}

TEST_F(ClockRulesTest, PremiumLastsEightDays) {
    struct Case {
        double DaysLater;
        bool WantPremium;
        int WantDaysLeft;
    };
    const Case cases[] = {
        {0, true, 7}, // just bought: the daily gift of day 8 - 7 = 1
        {0.5, true, 7}, {1, true, 7},   {1.01, true, 6}, {7.5, true, 0}, {7.999, true, 0},
        {8, false, 0},  {30, false, 0}, {-2, true, 7}, // bought "in the future" (clock set back): still a
                                                       // day 1..8 gift
    };
    for (const Case& c : cases) {
        Game() = DataGame();
        Game().IsPremium = true;
        Game().TimeBuyPremium = T0.ToPacked();
        GameClock::SetNow(T0.AddDays(c.DaysLater));
        EXPECT_EQ(Dm().UpdatePremium(), c.WantPremium) << c.DaysLater;
        EXPECT_EQ(Game().IsPremium, c.WantPremium) << c.DaysLater;
        EXPECT_EQ(Dm().PremiumDayRemain, c.WantDaysLeft) << c.DaysLater;
    }

    // Not premium: nothing to count.
    Game().IsPremium = false;
    Dm().PremiumDayRemain = 4;
    EXPECT_FALSE(Dm().UpdatePremium());
    EXPECT_EQ(Dm().PremiumDayRemain, 0);

    // Premium without a readable purchase time runs a fresh period from now.
    GameClock::SetNow(T0);
    Game().IsPremium = true;
    Game().TimeBuyPremium = 0;
    EXPECT_TRUE(Dm().UpdatePremium());
    EXPECT_EQ(*DateTime::FromPacked(Game().TimeBuyPremium), T0);
    EXPECT_EQ(Dm().PremiumDayRemain, 7);
}

TEST_F(ClockRulesTest, NewDayAtMidnightFlagsTheDailyRewards) {
    GameClock::SetNow(DateTime(2026, 3, 14, 23, 59, 59));
    Dm().InitDaily();
    Game().IsDailyBonus = false; // the dialog took it
    GameClock::Advance(TimeSpan::FromSeconds(0.5));
    Dm().InitDaily();
    EXPECT_FALSE(Game().IsDailyBonus);
    EXPECT_FALSE(Dm().IsDailyPremium);
    GameClock::Advance(TimeSpan::FromSeconds(0.5)); // 00:00:00
    ASSERT_TRUE(Dm().NextDay());
    Dm().InitDaily();
    EXPECT_TRUE(Game().IsDailyBonus);
    EXPECT_TRUE(Dm().IsDailyPremium);
    EXPECT_FALSE(Dm().NextDay());
}

} // namespace
