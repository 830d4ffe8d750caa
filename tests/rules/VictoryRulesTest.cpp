// What a match pays, without a scene: the coins, the booster's doubling, the missions completed
// for the first time (their rewards and stars) and the limits of the counters.
#include "rules/VictoryRules.h"

#include "data/DataManager.h"
#include "tests/data/RulesFixture.h"

#include <limits>

namespace {

using VictoryRulesTest = RulesFixture;
using VictoryRules::Payout;

// Missions counts what is complete after the match, while Stars and the mission coins count what
// this match completed. In "done before only" the second mission was already done and the win adds
// the first, so Missions is 2 but Stars is 1. The booster doubles coins, not stars: 2 x (250 +
// 1400) = 3300 with 1 star.
TEST_F(VictoryRulesTest, StageClearedPaysTheFreshMissionsOnceAndTheCoins) {
    struct Case {
        const char* Name;
        int Stage, Mode;
        bool AllDestroyed, Undamaged, Booster;
        std::array<bool, 3> DoneBefore; // missions of the mode complete before the match
        int Coins, Stars, Missions;
        // The order is finished, all enemies destroyed, undamaged, as in DoneBefore.
        std::array<bool, 3> Fresh;
    };
    // Stage 4 pays 1000 + 100 x 4 + 600 x mode a mission; the match collected 250 coins.
    // clang-format off
    const Case cases[] = {
        {"only finished", 4, 0, false, false, false, {}, 250 + 1400, 1, 1, {true, false, false}},
        {"all three", 4, 0, true, true, false, {}, 250 + 3 * 1400, 3, 3, {true, true, true}},
        {"hell mode", 4, 2, true, false, false, {}, 250 + 2 * 2600, 2, 2, {true, true, false}},
        {"all done before", 4, 0, true, true, false, {true, true, true}, 250, 0, 3, {}},
        {"one done before", 4, 1, false, true, false, {true, false, false}, 250 + 2000, 1, 2, {false, false, true}},
        {"doubled", 4, 0, false, false, true, {}, 2 * (250 + 1400), 1, 1, {true, false, false}},
        {"done before only", 4, 0, false, false, false, {false, true, false}, 250 + 1400, 1, 2, {true, false, false}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh game drops the stars and missions of the case before. It has to come before the
        // reference to the stage's statuses is taken and filled, because the assignment replaces
        // them.
        Game() = DataGame();
        Game().CurrentStage = c.Stage;
        Player().Coin = 100;
        // The statuses lie in one flat row, three for each mode: mission i of a mode is at i + 3 x
        // mode, so the second mission (i = 1) of mode 2 is at 7.
        auto& status = Game().ListStages[static_cast<size_t>(c.Stage)].MissionsStatus;
        for (size_t i = 0; i < 3; ++i)
            status[i + 3 * static_cast<size_t>(c.Mode)].IsComplete = c.DoneBefore[i];
        MatchData match;
        match.CoinColect = 250;
        match.TotalEnemy = 10;
        // One enemy left out of ten is enough to keep the second mission open.
        match.EnemyDestroy = c.AllDestroyed ? 10 : 9;
        match.IsUndamaged = c.Undamaged;

        const Payout p = VictoryRules::StageCleared(Game(), match, c.Mode, c.Booster);
        EXPECT_EQ(p.Coins, c.Coins);
        EXPECT_EQ(Player().Coin, 100 + c.Coins);
        // StageCleared writes the final sum back into the match, mission rewards and doubling
        // included, so the 250 collected becomes 3300 in the "doubled" case.
        EXPECT_EQ(match.CoinColect, static_cast<float>(c.Coins)) << "the screen shows what was paid";
        EXPECT_EQ(p.Stars, c.Stars);
        EXPECT_EQ(Game().StarColect, c.Stars);
        EXPECT_EQ(p.Missions, c.Missions);
        EXPECT_EQ(p.Fresh, c.Fresh);
        EXPECT_EQ(p.Doubled, c.Booster);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(status[i + 3 * static_cast<size_t>(c.Mode)].IsComplete, c.DoneBefore[i] || c.Fresh[i])
                << i;
        for (int other = 0; other < 3; ++other)
            if (other != c.Mode)
                for (size_t i = 0; i < 3; ++i)
                    EXPECT_FALSE(status[i + 3 * static_cast<size_t>(other)].IsComplete)
                        << "other modes untouched";

        // The same win again pays the coins only.
        MatchData again;
        again.CoinColect = 250;
        again.TotalEnemy = 10; // finished only: done by the first win
        // The finish mission is complete by now, so it gives no star and no coins. The booster is
        // off here, which keeps the expected sum at 250 even after the "doubled" case.
        const Payout second = VictoryRules::StageCleared(Game(), again, c.Mode, false);
        EXPECT_EQ(second.Stars, 0);
        EXPECT_EQ(second.Coins, 250);
    }
}

// The amount arrives as a float, and converting one that is NaN or outside the range of int is
// undefined in C++, so such figures have to be handled before the conversion. NaN and negative
// amounts pay nothing, a fraction is cut off (7 + 10.9 gives 17), and 2.0e9 doubled is past the
// largest int, so the balance stops there.
TEST_F(VictoryRulesTest, CountersSaturateAndOddFiguresPayNothingStrange) {
    struct Case {
        const char* Name;
        int CoinBefore;
        float Collected;
        bool Booster;
        int CoinAfter;
    };
    constexpr int MAX = std::numeric_limits<int>::max();
    const Case cases[] = {
        {"near the top", MAX - 10, 500, false, MAX},
        {"doubled past the range", 0, 2.0e9f, true, MAX},
        {"a float past any int", 7, 1.0e30f, false, MAX},
        {"not a number", 7, std::numeric_limits<float>::quiet_NaN(), false, 7},
        {"negative", 7, -300, false, 7},
        {"a fraction", 7, 10.9f, false, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Player().Coin = c.CoinBefore;
        MatchData match;
        match.CoinColect = c.Collected;
        VictoryRules::PayMatchCoins(Game(), match, c.Booster);
        EXPECT_EQ(Player().Coin, c.CoinAfter);
    }
    // A stage outside the list (a damaged save) pays the coins and no mission.
    Game().CurrentStage = 999;
    // The last case left 17 coins, so the balance is cleared to make the 40 below exact.
    Player().Coin = 0;
    MatchData match;
    match.CoinColect = 40;
    const Payout p = VictoryRules::StageCleared(Game(), match, 0, false);
    EXPECT_EQ(p.Coins, 40);
    EXPECT_EQ(p.Stars, 0);
    EXPECT_EQ(Player().Coin, 40);
}

} // namespace
