/*
 * Runs the shop's product rows. Start fills in the price and wires the button; a press on a plain
 * row opens the premium dialog or plays a reward video, and PurchaseController gets the id only if
 * the video finished. The sale variant's press skips both and calls PurchaseController directly
 * until the item is marked purchased.
 */
#include "ui/ProductItem.h"

#include "app/GameController.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "services/PurchaseController.h"
#include "services/QelAdManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogPremium.h"

#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(ProductItem);
SKYVANE_REGISTER_COMPONENT(ProductItemSale);

void ProductItem::Visit(engine::FieldVisitor& v) {
    v.Field("ProductId", ProductId);
    v.Field("Value", Value);
    v.Field("TextPrice", TextPrice);
    v.Field("Button", Button);
    v.Field("VipPoint", VipPoint);
    v.Field("Price", Price);
    v.Field("TextOldValue", TextOldValue);
    v.Field("TextValue", TextValue);
    v.Field("ImageIcon", ImageIcon);
    v.Field("TextSale", TextSale);
    v.Field("TextVipPoint", TextVipPoint);
}

void ProductItem::Start() {
    BaseController::Start();
    SetPrice();
    shop::Wire(Button, this, [](ProductItem& item) { item.OnClick(); });
}

void ProductItem::SetPrice() {
    if (!TextPrice) return;
    const std::string price = PurchaseController::GetPrice(ProductId);
    // An empty price from PurchaseController falls back to Price, so 1.5 shows as "1.50 USD".
    shop::SetText(TextPrice, price.empty() ? fmt::format("{:.2f} USD", Price) : price);
}

void ProductItem::OnClick() {
    if (ProductId == PurchaseController::ProductPremium) {
        if (auto* dialogs = GameController::DialogManager.Get())
            if (DialogPremium* premium = dialogs->DialogPremium()) premium->Show();
        // Returns even when no dialog was found, so the premium product never goes on to the
        // video.
        return;
    }
    // The id is copied so that the callback does not depend on this row still existing when the
    // video ends.
    const std::string id = ProductId;
    QelAdManager::Instance().ShowRewardVideo([id](QelShowResult result) {
        if (result != QelShowResult::Finished) return;
        PurchaseController::ProcessPurchase(id);
        engine::Log::Info("购买!");
    });
}

void ProductItemSale::Visit(engine::FieldVisitor& v) {
    ProductItem::Visit(v);
    v.Field("GoAvaiable", GoAvaiable);
    v.Field("GoPurchased", GoPurchased);
}

void ProductItemSale::SetPurchase(bool isPurchase) {
    // Kept besides the two panels because OnClick tests it to ignore presses on a bought item.
    _isPurchase = isPurchase;
    shop::Show(GoPurchased, isPurchase);
    shop::Show(GoAvaiable, !isPurchase);
}

void ProductItemSale::OnClick() {
    if (_isPurchase) return;
    PurchaseController::ProcessPurchase(ProductId);
}
