#pragma once
// The premium offer (a finished rewarded video buys it) and the starter package (a click buys
// it, once).
#include "ui/Popup.h"
#include "ui/ShopUtil.h"

class DialogPremium : public Popup {
    SKYVANE_COMPONENT(DialogPremium)
public:
    engine::Ref<engine::Button> ButtonClose, ButtonBuy;
    engine::Ref<engine::Text> TextPrice;
    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void OnBuy();
};

class DialogStarterPackage : public Popup {
    SKYVANE_COMPONENT(DialogStarterPackage)
public:
    engine::Ref<engine::Button> ButtonBuy, ButtonClose;
    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
};
