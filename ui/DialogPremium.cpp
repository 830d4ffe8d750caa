/*
 * Wires two offers to PurchaseController::BuyProduct: premium goes through a rewarded video first,
 * while the starter package buys straight from the click and rewrites its price label at each
 * opening.
 */
#include "ui/DialogPremium.h"

#include "engine/ComponentRegistry.h"
#include "services/PurchaseController.h"
#include "services/QelAdManager.h"

SKYVANE_REGISTER_COMPONENT(DialogPremium);
SKYVANE_REGISTER_COMPONENT(DialogStarterPackage);

void DialogPremium::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonClose", ButtonClose);
    v.Field("ButtonBuy", ButtonBuy);
    v.Field("TextPrice", TextPrice);
}

void DialogPremium::Start() {
    Popup::Start();
    shop::Wire(ButtonClose, this, [](DialogPremium& d) { d.Hide(); });
    shop::Wire(ButtonBuy, this, [](DialogPremium& d) { d.OnBuy(); });
}

// Only a Finished result buys; a video that ends any other way changes nothing here. The callback
// captures no dialog, so it does not depend on this one still existing when it runs.
void DialogPremium::OnBuy() {
    QelAdManager::Instance().ShowRewardVideo([](QelShowResult result) {
        if (result == QelShowResult::Finished)
            PurchaseController::BuyProduct(PurchaseController::ProductPremium);
    });
}

void DialogStarterPackage::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonBuy", ButtonBuy);
    v.Field("ButtonClose", ButtonClose);
}

void DialogStarterPackage::Start() {
    Popup::Start();
    shop::Wire(ButtonClose, this, [](DialogStarterPackage& d) { d.Hide(); });
    shop::Wire(ButtonBuy, this, [](DialogStarterPackage&) {
        PurchaseController::BuyProduct(PurchaseController::StarterPackage);
    });
}

void DialogStarterPackage::Show() {
    Popup::Show();
    if (engine::Button* b = ButtonBuy.Get())
        if (auto* label = b->gameObject().GetComponentInChildren<engine::Text>(true)) {
            // Falls back to a fixed text when no price is available, so the label is not left
            // blank.
            const std::string price = PurchaseController::GetPrice(PurchaseController::StarterPackage);
            label->SetText(price.empty() ? "2.99 USD" : price);
        }
}
