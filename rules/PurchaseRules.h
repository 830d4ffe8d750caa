#pragma once
// Spending and granting: a price paid from the coins or the gems, a store product granted, a
// gift code's reward. Plain functions over the save document; the screens show what they return.
#include <string>
#include <string_view>

class DataGame;
class Part;

// What a paid product put into the save.
struct PurchaseGrant {
    std::string ProductId;
    int CatalogueId = -1; // Id of the catalogue row, -1 for an id outside it
    int Gems = 0, VipPoints = 0, Coins = 0;
    bool SaleApplied = false; // today's sale multiplier was used up by this purchase
    bool RankRaised = false;  // the evolution offer raised its part's rank
    bool Granted = false;     // false: an unknown id, or the starter package a second time
};

namespace PurchaseRules {

inline const std::string PRODUCT_PREMIUM = "skyvane.product.premium";
inline const std::string OFFER_PACKAGE = "skyvane.product.offer";
inline const std::string STARTER_PACKAGE = "skyvane.product.starter";

// Takes `price` (0 or more) from the coins (`byGold`) or the gems when there are enough; false,
// and nothing taken, otherwise. A negative price is refused too: it would pay the player.
bool Spend(DataGame& game, bool byGold, int price);

// Grants a paid store product: the evolution offer (gems, VIP points, coins and one rank of
// `offerPart`, never past SS), the starter package (once), premium (its gems and the premium
// period from now) or a gem pack (its gems, multiplied once by the day's sale when it is the
// sale product). An id outside the catalogue grants nothing.
PurchaseGrant GrantProduct(DataGame& game, std::string_view id, Part* offerPart);

// A gift code's reward: type 0 coins, any other type gems, of `value` (0 or more). False, and
// nothing granted, for a negative value.
bool RedeemCoupon(DataGame& game, int itemType, int value);

} // namespace PurchaseRules
