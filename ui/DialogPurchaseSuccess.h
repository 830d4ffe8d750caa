#pragma once
// The thanks after a granted product (gems, VIP points, the package icon), and the daily
// premium gift (400 gems added when it opens).
#include "ui/Popup.h"
#include "ui/ShopUtil.h"

class DialogPurchaseSuccess : public Popup {
    SKYVANE_COMPONENT(DialogPurchaseSuccess)
public:
    static constexpr int STARTER_ICON = 7;
    engine::Ref<engine::Button> ButtonOk;
    engine::Ref<engine::Image> ImagePackageIcon;
    engine::Ref<engine::Text> TextValue, TextVipPoint;
    engine::Ref<engine::GameObject> GoCoin;
    shop::Sprites IconPackage; // by catalogue id; 7 the starter package

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show(int value, int vp, int id);
    void OnOk();

private:
    int _id = 0;
};

class DialogDailyPremium : public Popup {
    SKYVANE_COMPONENT(DialogDailyPremium)
public:
    static constexpr int GEMS = 400;
    engine::Ref<engine::Text> TextDay;
    engine::Ref<engine::Button> ButtonClaim;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    // Adds the day's gems at once and shows "DAY n".
    void Show(int day);
};
