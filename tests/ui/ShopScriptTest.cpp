// tests/scripts/shop_gift_box_quest.txt played headless as a player would: the shop's free
// gift (a normal box), opening it, and claiming a done quest; then the saved document is read.
#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "engine/World.h"
#include "ui/DialogManager.h"
#include "ui/DialogOpenBox.h"

#include "tests/support/ScriptedShell.h"

#include <gtest/gtest.h>

namespace {

constexpr int FRAMES = 1000;
constexpr int START_COINS = 500;

TEST(ShopScriptTest, FreeGiftBoxOpenedAndQuestClaimedAreSaved) {
    testsupport::ScriptedShell shell;
    const DateTime clock(2026, 5, 2, 18, 0, 0);
    DataGame start;
    start.IsFirstTimeOpen = false;
    start.PlayerProfile.Coin = START_COINS;
    start.PlayerProfile.NumNormalBox = 0;
    {
        // Today is already drawn: the gift is one normal box, the advert quest is done.
        GameClock::SetNow(clock.AddHours(-2));
        Preference::Instance().DataGame = start;
        DataManager::Instance().InitDaily();
        start = Preference::Instance().DataGame;
        start.DailyGiftId = 3;
        start.DailyGiftValue = 1;
        start.IsClaimedGiftDaily = false;
        start.QuestInfos[0].CurrentValue = start.QuestInfos[0].Value;
        start.QuestInfos[0].Status = 1;
        Preference::ResetInstance();
        GameClock::UseSystemClock();
    }
    const int questReward = start.QuestInfos[0].Reward;
    shell.Save(start);
    ASSERT_TRUE(shell.Load("shop_gift_box_quest.txt", FRAMES));
    {
        engine::World world;
        ASSERT_TRUE(shell.Play(world, clock));
        ASSERT_EQ(world.ActiveScene().Name(), "Main");
        DialogOpenBox* box = GameController::DialogManager->DialogOpenBox();
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->LastRewards().size(), 3u) << shell.LogTail();
        int64_t boxCoins = 0;
        for (const BoxItemInfo& r : box->LastRewards())
            if (r.BoxItemType == 6) boxCoins += r.Amount;
        EXPECT_FALSE(box->gameObject().ActiveSelf()) << "closed";
        // The run ends the way every run does: the quit path saves the document.
        GameController::Instance()->OnApplicationQuit();
        auto stored = shell.Saved();
        ASSERT_TRUE(stored.Game);
        const DataGame& saved = *stored.Game;
        EXPECT_TRUE(saved.IsClaimedGiftDaily);
        EXPECT_EQ(saved.PlayerProfile.NumNormalBox, 0) << "the gift's box was opened";
        EXPECT_EQ(saved.QuestInfos[0].Status, 2);
        EXPECT_EQ(saved.PlayerProfile.Coin, START_COINS + questReward + boxCoins);
        EXPECT_NE(shell.Log.find("box 0 opened"), std::string::npos);
    }
}

} // namespace
