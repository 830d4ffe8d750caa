// The loop between matches played by tests/scripts/loop_stage1.txt, headless, as a player
// would: home page, stage map, start dialog, an autopilot win of stage 1, the victory dialog
// and screen, and back to the map; then the saved document is read back.
#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "data/DataManager.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "engine/World.h"
#include "match/Autopilot.h"
#include "ui/MainController.h"
#include "ui/SelectStage.h"

#include "tests/support/ScriptedShell.h"

#include <gtest/gtest.h>

namespace {

constexpr int FRAMES = 5200;
constexpr int START_COINS = 500;

TEST(LoopScriptTest, HomeMapStartWinVictoryAndBackToTheMapPayAndSave) {
    testsupport::ScriptedShell shell;
    DataGame start;
    start.IsFirstTimeOpen = false;
    start.PlayerProfile.Coin = START_COINS;
    shell.Save(start);
    ASSERT_TRUE(shell.Load("loop_stage1.txt", FRAMES));
    const DateTime clock(2026, 5, 2, 18, 0, 0);
    {
        engine::World world;
        ASSERT_TRUE(
            shell.Play(world, clock, [](engine::World& w) { w.AddSystem(std::make_unique<Autopilot>()); }));

        ASSERT_EQ(world.ActiveScene().Name(), "Main") << shell.LogTail(4000);
        EXPECT_NE(shell.Log.find("关卡成功"), std::string::npos) << "the victory dialog was shown";
        MainController* main = GameState::MainController();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(main->SelectStage);
        EXPECT_TRUE(main->SelectStage->gameObject().ActiveSelf()) << "back on the map";
        EXPECT_FALSE(main->GameVictory->gameObject().ActiveSelf());

        const MatchData& match = DataManager::Instance().MatchData;
        EXPECT_TRUE(match.IsWin);
        const int stars = 1 + (match.EnemyDestroy == match.TotalEnemy) + match.IsUndamaged;
        auto stored = shell.Saved();
        ASSERT_TRUE(stored.Game);
        const DataGame& saved = *stored.Game;
        // Coins: the match's (with its bonuses) plus 1000 for each mission completed.
        EXPECT_GE(match.CoinColect, 1000.0f * static_cast<float>(stars));
        EXPECT_EQ(saved.PlayerProfile.Coin, START_COINS + static_cast<int>(match.CoinColect));
        EXPECT_EQ(saved.StarColect, stars);
        const StageInfo& first = saved.ListStages[0];
        EXPECT_TRUE(first.MissionsStatus[0].IsComplete);
        EXPECT_EQ(first.MissionsStatus[1].IsComplete, match.EnemyDestroy == match.TotalEnemy);
        EXPECT_EQ(first.MissionsStatus[2].IsComplete, match.IsUndamaged);
        for (int j = 3; j < 9; ++j)
            EXPECT_FALSE(first.MissionsStatus[static_cast<size_t>(j)].IsComplete) << j;
        // The map opened stage 2 in memory; it is written at the next save.
        const DataGame& live = Preference::Instance().DataGame;
        EXPECT_TRUE(live.ListStages[1].IsOpen) << "stage 2 opened on the way back to the map";
        EXPECT_FALSE(live.ListStages[2].IsOpen);
        // One energy point spent from a full bar: the regeneration clock started at the press.
        EXPECT_EQ(saved.PlayerProfile.Energy, DataManager::Instance().MaxEnergy() - 1);
        auto since = DateTime::FromPacked(saved.PlayerProfile.TimeEnergy);
        ASSERT_TRUE(since);
        EXPECT_NEAR((*since - clock).TotalSeconds(), 360.0 / 60.0, 1.0);
        EXPECT_EQ(saved.CurrentStage, 0);
    }
}

} // namespace
