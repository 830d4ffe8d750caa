/*
 * Checks a product id against a fixed list and passes a known one to the registered Granter.
 */
#include "services/PurchaseController.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

SKYVANE_REGISTER_COMPONENT(PurchaseController);

const std::array<const std::string*, 9>& PurchaseController::ProductIds() {
    static const std::array<const std::string*, 9> ids = {&ProductPremium, &OfferPackage, &StarterPackage,
                                                          &PackageGem1,    &PackageGem2,  &PackageGem3,
                                                          &PackageGem4,    &PackageGem5,  &PackageGem6};
    return ids;
}

bool PurchaseController::IsProduct(std::string_view id) {
    for (const std::string* product : ProductIds())
        if (*product == id) return true;
    return false;
}

bool PurchaseController::ProcessPurchase(std::string_view id) {
    if (!IsProduct(id)) {
        engine::Log::Warning("purchase of unknown product '{}' ignored", id);
        return false;
    }
    // Calling an empty std::function would throw. A purchase made before a granter registers is
    // therefore logged and refused, not queued.
    if (!Granter) {
        engine::Log::Warning("purchase of '{}': no granter is running", id);
        return false;
    }
    // The granter returns nothing, so the true below means that it was called.
    Granter(std::string(id));
    return true;
}
