// The store layer and the product grants: each product's gems, VIP points and extras, the
// daily sale once, the starter package once, and ids outside the catalogue.
#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "engine/PrefStore.h"
#include "services/PurchaseController.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Buys products through PurchaseController and checks what reaches the player's profile. The
// fixture installs a Granter that hands the product id to GameController::PurchaseSuccess, and it
// records each PurchaseGranted signal in shown, so a test can check both the balances and the
// announcements. Preferences, session data, clock and Granter are shared by the whole process, so
// SetUp and TearDown both reset them.
struct PurchaseTest : ::testing::Test {
    void SetUp() override {
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        DataManager::Instance().ResetSession();
        DataManager::Instance().ImportData();
        // A fixed time keeps results that depend on the day, such as the daily sale, the same
        // whenever the tests run.
        GameClock::SetNow(DateTime(2026, 5, 2, 18, 0, 0));
        PurchaseController::Granter = [](const std::string& id) { GameController::PurchaseSuccess(id); };
        _heard =
            GameController::PurchaseGranted.Connect([this](const PurchaseGrant& g) { shown.push_back(g); });
        // From zero, the expected balances below are simply the sums of the grants.
        Player().Gem = 0;
        Player().Coin = 0;
    }
    void TearDown() override {
        PurchaseController::Granter = nullptr;
        // The handler captures this, so it must be gone before the fixture is destroyed.
        _heard.Disconnect();
        GameClock::UseSystemClock();
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        DataManager::Instance().ResetSession();
    }
    // Fetched anew at each call, because a reference kept across ResetInstance could point to the
    // old data.
    static DataGame& Game() { return Preference::Instance().DataGame; }
    static Profile& Player() { return Game().PlayerProfile; }
    std::vector<PurchaseGrant> shown;
    engine::Signal<const PurchaseGrant&>::Connection _heard;
};

TEST_F(PurchaseTest, EachCatalogueProductGrantsItsGemsAndVipPoints) {
    struct Row {
        const std::string& id;
        int gems, vip;
    };
    const Row rows[] = {
        {PurchaseController::PackageGem1, 350, 200},    {PurchaseController::PackageGem2, 950, 500},
        {PurchaseController::PackageGem3, 2000, 1000},  {PurchaseController::PackageGem4, 4100, 2000},
        {PurchaseController::PackageGem5, 12000, 5000}, {PurchaseController::PackageGem6, 30000, 10000},
        {PurchaseController::ProductPremium, 1000, 500}};
    for (const Row& row : rows) {
        // Starting from 7 shows that gems are added and not set: the first pack must give 357.
        Player().Gem = 7;
        // Points and rank go back to zero for each row, so one product's VIP progress can't affect
        // the next.
        Player().VipPoint = 0;
        Player().VipRank = 0;
        shown.clear();
        ASSERT_TRUE(PurchaseController::ProcessPurchase(row.id)) << row.id;
        EXPECT_EQ(Player().Gem, 7 + row.gems) << row.id;
        EXPECT_EQ(Player().VipPoint, row.vip) << row.id;
        EXPECT_EQ(Player().Coin, 0) << row.id;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Gems, row.gems);
        EXPECT_EQ(PurchaseController::GetPrice(row.id), "0.01");
    }
    // Set by the premium product, the last row of the table.
    EXPECT_TRUE(Game().IsPremium);
    EXPECT_NE(Game().TimeBuyPremium, 0);
}

TEST_F(PurchaseTest, TodaysSalePackIsMultipliedOnceThenFullPrice) {
    Game().ProductSale = PurchaseController::PackageGem3;
    Game().SaleValue = 3;
    Game().PurchaseSale = false;
    PurchaseController::BuyProduct(PurchaseController::PackageGem3);
    // The sale value multiplies the gems, 2000 * 3 = 6000, but not the VIP points, which stay at
    // the pack's usual 1000.
    EXPECT_EQ(Player().Gem, 6000);
    EXPECT_EQ(Player().VipPoint, 1000);
    EXPECT_TRUE(Game().PurchaseSale);
    PurchaseController::BuyProduct(PurchaseController::PackageGem3);
    // PurchaseSale is now set, so the same pack adds its plain 2000.
    EXPECT_EQ(Player().Gem, 8000);
    // Another pack on sale day is not multiplied.
    PurchaseController::BuyProduct(PurchaseController::PackageGem1);
    EXPECT_EQ(Player().Gem, 8350);
}

TEST_F(PurchaseTest, StarterPackageOnceAndPartOfferRaisesTheRank) {
    PurchaseController::BuyProduct(PurchaseController::StarterPackage);
    EXPECT_EQ(Player().Gem, 2000);
    EXPECT_EQ(Player().Coin, 100000);
    EXPECT_EQ(Player().VipPoint, 1000);
    EXPECT_TRUE(Game().StarterPackPurchased);
    PurchaseController::BuyProduct(PurchaseController::StarterPackage);
    EXPECT_EQ(Player().Gem, 2000) << "bought once";
    // The refused second purchase must not announce a grant either.
    EXPECT_EQ(shown.size(), 1u);

    Part& ship = Player().ShipParts[2];
    ship.Rank = 1;
    // The offer raises the part this pointer names, so it has to point into the live profile and
    // not to a copy.
    DataManager::Instance().CurrentOfferPart = &ship;
    PurchaseController::BuyProduct(PurchaseController::OfferPackage);
    EXPECT_EQ(ship.Rank, 2);
    // The offer adds 1000 gems, 250000 coins and 1000 VIP points to what the starter package left.
    EXPECT_EQ(Player().Gem, 3000);
    EXPECT_EQ(Player().Coin, 350000);
    EXPECT_EQ(Player().VipPoint, 2000);
    PurchaseController::BuyProduct(PurchaseController::OfferPackage);
    EXPECT_EQ(ship.Rank, 2) << "the last rank stays the last";
}

TEST_F(PurchaseTest, UnknownIdsAndNearMaxCountersAreSafe) {
    // Ids must match exactly: another number, upper case or a trailing space finds no product.
    for (const char* id : {"", "skyvane.package.gem.7", "SKYVANE.PACKAGE.GEM.1", "skyvane.package.gem.1 "})
        EXPECT_FALSE(PurchaseController::ProcessPurchase(id)) << id;
    EXPECT_EQ(Player().Gem, 0);
    EXPECT_TRUE(shown.empty());
    // Only 10 below the top, so the 30000 gems of the largest pack would overflow an int; the
    // balance must stop at the maximum.
    Player().Gem = std::numeric_limits<int>::max() - 10;
    PurchaseController::BuyProduct(PurchaseController::PackageGem6);
    EXPECT_EQ(Player().Gem, std::numeric_limits<int>::max());
}

TEST_F(PurchaseTest, SoftCurrencyPaymentOfExactlyTheBalance) {
    Player().Coin = 100;
    EXPECT_TRUE(GameController::Purchase(true, 100));
    EXPECT_EQ(Player().Coin, 0);
    // One coin more than the balance is refused, and the refusal takes nothing.
    EXPECT_FALSE(GameController::Purchase(true, 1));
    EXPECT_EQ(Player().Coin, 0);
}

} // namespace
