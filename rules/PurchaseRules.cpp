/*
 * Moves coins, gems and VIP points in and out of the profile. Spend is the outgoing side and
 * touches one balance. GrantProduct is the incoming side for store products: it picks the amounts
 * by id, hands them to Pay and returns the same record so a screen can show what was credited. VIP
 * points go through the DataManager singleton, not through the `game` argument.
 */
#include "rules/PurchaseRules.h"

#include "data/DataGame.h"
#include "data/DataManager.h"
#include "data/GameClock.h"
#include "data/Grant.h"
#include "data/Part.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace PurchaseRules {

bool Spend(DataGame& game, bool byGold, int price) {
    int& balance = byGold ? game.PlayerProfile.Coin : game.PlayerProfile.Gem;
    if (price < 0 || balance < price) return false;
    balance -= price;
    return true;
}

namespace {
// Reads the amounts out of `grant`, so they must be filled in before the call.
void Pay(DataGame& game, PurchaseGrant& grant) {
    AddSaturated(game.PlayerProfile.Gem, grant.Gems);
    DataManager::Instance().AddVipPoint(grant.VipPoints);
    AddSaturated(game.PlayerProfile.Coin, grant.Coins);
    grant.Granted = true;
}
} // namespace

PurchaseGrant GrantProduct(DataGame& game, std::string_view id, Part* offerPart) {
    DataManager& rules = DataManager::Instance();
    const ::ProductInfo* product = rules.GetProductInfo(id);
    PurchaseGrant grant;
    grant.ProductId = std::string(id);
    grant.CatalogueId = product ? product->Id : -1;
    // The two package ids are compared before the catalogue row is used: their amounts are fixed
    // here, and the row supplies only CatalogueId.
    if (id == OFFER_PACKAGE) {
        grant.Gems = 1000, grant.VipPoints = 1000, grant.Coins = 250000;
        Pay(game, grant);
        if (offerPart && offerPart->Rank < Part::MAX_RANK) {
            offerPart->Rank += 1;
            grant.RankRaised = true;
        }
    } else if (id == STARTER_PACKAGE) {
        if (game.StarterPackPurchased) {
            engine::Log::Warning("the starter package was bought already; not granted again");
            return grant;
        }
        grant.Gems = 2000, grant.VipPoints = 1000, grant.Coins = 100000;
        Pay(game, grant);
        game.StarterPackPurchased = true;
    } else if (product) {
        // Widened to 64 bits so the sale product cannot overflow: 1500 gems at SaleValue 3 become
        // 4500, and a product past the int range is clamped below.
        int64_t gems = product->Value;
        if (id == game.ProductSale && !game.PurchaseSale) {
            game.PurchaseSale = true;
            grant.SaleApplied = true;
            gems *= std::max(1, game.SaleValue);
        }
        grant.Gems = static_cast<int>(std::clamp<int64_t>(gems, 0, std::numeric_limits<int>::max()));
        grant.VipPoints = product->VipPoint;
        Pay(game, grant);
        if (id == PRODUCT_PREMIUM) {
            game.IsPremium = true;
            game.TimeBuyPremium = GameClock::Now().ToPacked();
            rules.UpdatePremium();
        }
    }
    return grant;
}

bool RedeemCoupon(DataGame& game, int itemType, int value) {
    if (value < 0) return false;
    AddSaturated(itemType == 0 ? game.PlayerProfile.Coin : game.PlayerProfile.Gem, value);
    return true;
}

} // namespace PurchaseRules
