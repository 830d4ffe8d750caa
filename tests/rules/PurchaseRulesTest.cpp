// Spending, the evolution offer's rank and gift codes as plain rules (the product table itself is
// checked through the store layer in tests/app/PurchaseTest.cpp).
#include "rules/PurchaseRules.h"

#include "data/Part.h"
#include "tests/data/RulesFixture.h"

#include <limits>

namespace {

using PurchaseRulesTest = RulesFixture;

// Spend refuses a balance one short of the price (499 against 500) and leaves it as it was, while
// a price of 0 is paid even from an empty balance. A negative price is refused too: subtracting
// -50 from 10 would otherwise hand out 50.
TEST_F(PurchaseRulesTest, SpendTakesThePriceOnlyWhenItCanBePaid) {
    struct Case {
        bool ByGold;
        int Balance, Price;
        bool Paid;
        int After;
    };
    const Case cases[] = {
        {true, 500, 500, true, 0}, {true, 499, 500, false, 499}, {false, 20, 7, true, 13},
        {false, 0, 0, true, 0},    {true, 10, -50, false, 10},   {false, 10, -1, false, 10},
    };
    for (const Case& c : cases) {
        // The currency not being spent holds 77, so a spend taken from the wrong one shows up in
        // the last check.
        Player().Coin = c.ByGold ? c.Balance : 77;
        Player().Gem = c.ByGold ? 77 : c.Balance;
        EXPECT_EQ(PurchaseRules::Spend(Game(), c.ByGold, c.Price), c.Paid) << c.Balance << " - " << c.Price;
        EXPECT_EQ(c.ByGold ? Player().Coin : Player().Gem, c.After);
        EXPECT_EQ(c.ByGold ? Player().Gem : Player().Coin, 77) << "the other currency is untouched";
    }
}

TEST_F(PurchaseRulesTest, TheEvolutionOfferRaisesOneRankNeverPastSS) {
    const std::pair<int, int> ranks[] = {{0, 1}, {1, 2}, {2, 2}};
    for (auto [before, after] : ranks) {
        Part part(0, 1, true);
        part.Rank = before;
        const PurchaseGrant grant = PurchaseRules::GrantProduct(Game(), PurchaseRules::OFFER_PACKAGE, &part);
        EXPECT_TRUE(grant.Granted);
        EXPECT_EQ(part.Rank, after) << before;
        EXPECT_EQ(grant.RankRaised, after != before);
    }
    // The coins are set again after the grants of the loop, so the sum below counts a single
    // grant: 5 + 250000 = 250005.
    Player().Coin = 5;
    const PurchaseGrant none = PurchaseRules::GrantProduct(Game(), PurchaseRules::OFFER_PACKAGE, nullptr);
    EXPECT_TRUE(none.Granted) << "gems and coins without a part on offer";
    EXPECT_EQ(Player().Coin, 5 + 250000);
    EXPECT_FALSE(PurchaseRules::GrantProduct(Game(), "skyvane.package.gem.9", nullptr).Granted);
}

TEST_F(PurchaseRulesTest, ACouponPaysCoinsOrGemsAndSaturates) {
    constexpr int MAX = std::numeric_limits<int>::max();
    struct Case {
        int Type, Value;
        bool Granted;
        int Coin, Gem;
    };
    // Type 0 pays coins; types 1 and 7 both pay gems. Adding MAX to the 10 coins already held
    // would overflow an int, so the total stops at MAX. A negative value is refused and takes
    // nothing away.
    const Case cases[] = {
        {0, 100, true, 110, 10}, {1, 50, true, 10, 60},  {7, 5, true, 10, 15},
        {0, MAX, true, MAX, 10}, {0, -5, false, 10, 10},
    };
    for (const Case& c : cases) {
        Player().Coin = 10;
        Player().Gem = 10;
        EXPECT_EQ(PurchaseRules::RedeemCoupon(Game(), c.Type, c.Value), c.Granted)
            << c.Type << "/" << c.Value;
        EXPECT_EQ(Player().Coin, c.Coin) << c.Type << "/" << c.Value;
        EXPECT_EQ(Player().Gem, c.Gem) << c.Type << "/" << c.Value;
    }
}

} // namespace
