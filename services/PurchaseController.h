#pragma once
// The store layer. No real payment is settled: a product is granted by ProcessPurchase after
// the action that stands for paying (a finished rewarded video, or a plain click), and every
// product's price string is "0.01". The grant itself is the game controller's; it registers
// itself as the granter when it starts, so this folder needs nothing above it.
#include "engine/Component.h"
#include "rules/PurchaseRules.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

class PurchaseController : public engine::Component {
    SKYVANE_COMPONENT(PurchaseController)
public:
    static inline const std::string ProductPremium = PurchaseRules::PRODUCT_PREMIUM;
    static inline const std::string OfferPackage = PurchaseRules::OFFER_PACKAGE;
    static inline const std::string StarterPackage = PurchaseRules::STARTER_PACKAGE;
    static inline const std::string PackageGem1 = "skyvane.package.gem.1";
    static inline const std::string PackageGem2 = "skyvane.package.gem.2";
    static inline const std::string PackageGem3 = "skyvane.package.gem.3";
    static inline const std::string PackageGem4 = "skyvane.package.gem.4";
    static inline const std::string PackageGem5 = "skyvane.package.gem.5";
    static inline const std::string PackageGem6 = "skyvane.package.gem.6";
    static constexpr const char* PRICE = "0.01";

    // The nine product ids in declared order.
    static const std::array<const std::string*, 9>& ProductIds();
    static bool IsProduct(std::string_view id);

    // Called with a known product id once it is paid for.
    static inline std::function<void(const std::string&)> Granter;

    // Grants `id` when it is one of the nine products (exact comparison); any other id is
    // ignored (logged). Returns whether something was granted.
    static bool ProcessPurchase(std::string_view id);
    static bool BuyProduct(std::string_view productId) { return ProcessPurchase(productId); }
    static std::string GetPrice(std::string_view) { return PRICE; }
    static void InitializePurchasing() {}
    static void RestorePurchases() {}
    static bool IsInitialized() { return true; }
};
