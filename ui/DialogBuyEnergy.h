#pragma once
// A full energy bar for 30 gems, or the premium offer. On its first opening in a scene the
// banner advert gives way to the native one; every way out restores the banner.
#include "ui/Popup.h"

namespace engine {
class Button;
}

class DialogBuyEnergy : public Popup {
    SKYVANE_COMPONENT(DialogBuyEnergy)
public:
    static constexpr int PRICE_GEMS = 30;
    static constexpr float BUTTON_DELAY = 2.0f;
    static constexpr float CLOSE_DELAY = 0.5f;

    engine::Ref<engine::Button> ButtonClose, ButtonBuy, ButtonPremium;
    engine::Ref<engine::GameObject> ButtonNext_Node; // holds the close button

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void OnCloseButton();
    void OnBuy();
    // Native advert away, banner back at the bottom.
    void OnClose();
};
