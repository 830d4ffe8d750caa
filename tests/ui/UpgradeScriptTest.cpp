// tests/scripts/upgrade_and_card.txt played headless as a player would: from a save with coins,
// unlock a wing ship, upgrade the main ship twice and buy a card; then the saved document is
// read back and every coin accounted for.
#include "data/DataManager.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "engine/World.h"
#include "ui/GameState.h"
#include "ui/MainController.h"
#include "ui/Tab.h"

#include "tests/support/ScriptedShell.h"

#include <gtest/gtest.h>

namespace {

constexpr int FRAMES = 820;
constexpr int START_COINS = 2000000;

TEST(UpgradeScriptTest, UnlockAWingShipUpgradeTheShipTwiceBuyACardAndSave) {
    testsupport::ScriptedShell shell;
    DataGame start;
    start.IsFirstTimeOpen = false;
    start.PlayerProfile.Coin = START_COINS;
    ASSERT_FALSE(start.PlayerProfile.TinyParts[2].IsUnlock);
    shell.Save(start);
    ASSERT_TRUE(shell.Load("upgrade_and_card.txt", FRAMES));
    {
        engine::World world;
        ASSERT_TRUE(shell.Play(world, DateTime(2026, 5, 2, 18, 0, 0)));
        ASSERT_EQ(world.ActiveScene().Name(), "Main");
        MainController* main = GameState::MainController();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->TabOption->Value, 0) << "the script ends on the cards page";
        // Quitting saves the document (the purchases wait in memory until then).
        world.SendApplicationQuit();
    }
    const DataManager& rules = DataManager::Instance();
    const int unlock = 100 * rules.GetUpgradePriceTinyShip(2, 0);
    const int upgrades = rules.GetUpgradePriceShip(0, 0) + rules.GetUpgradePriceShip(0, 1);
    ASSERT_TRUE(rules.CardsData && rules.CardsData->GetCard(0));
    const int card = rules.CardsData->GetCard(0)->PriceGold[0];
    EXPECT_GT(unlock, 0);
    EXPECT_GT(card, 0);

    auto stored = shell.Saved();
    ASSERT_TRUE(stored.Game);
    const Profile& saved = stored.Game->PlayerProfile;
    EXPECT_TRUE(saved.TinyParts[2].IsUnlock);
    EXPECT_EQ(saved.TinyParts[2].Level, 0);
    EXPECT_FALSE(saved.TinyParts[3].IsUnlock);
    EXPECT_EQ(saved.ShipParts[0].Level, 2);
    EXPECT_TRUE(saved.CardsInfo[0].IsUnlock[0]);
    EXPECT_FALSE(saved.CardsInfo[0].IsUnlock[1]);
    EXPECT_EQ(saved.Coin, START_COINS - unlock - upgrades - card);
    EXPECT_FALSE(stored.Game->TutorialInfo.FirstUpgrade) << "the first-upgrade lesson is done";
}

} // namespace
