#pragma once
// A product button of the shop (a gem pack, premium) and the daily sale item. A finished
// rewarded video stands for paying (premium opens its own offer first); the sale item is
// bought with a click, once a day.
#include "app/BaseController.h"
#include "ui/ShopUtil.h"

class ProductItem : public BaseController {
    SKYVANE_COMPONENT(ProductItem)
public:
    std::string ProductId;
    int Value = 0;
    int VipPoint = 0;
    float Price = 0;
    engine::Ref<engine::Text> TextPrice, TextOldValue, TextValue, TextSale, TextVipPoint;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> ImageIcon;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void SetPrice();
    virtual void OnClick();
};

class ProductItemSale : public ProductItem {
    SKYVANE_COMPONENT(ProductItemSale)
public:
    engine::Ref<engine::GameObject> GoAvaiable, GoPurchased;

    void Visit(engine::FieldVisitor& v) override;
    void SetPurchase(bool isPurchase);
    bool IsPurchase() const { return _isPurchase; }
    void OnClick() override;

private:
    bool _isPurchase = false;
};
