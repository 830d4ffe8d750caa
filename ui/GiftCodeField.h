#pragma once
// The gift-code entry: a text field and a button. Redeeming shows DialogWait and asks the game
// server through APIHelper::UseCoupon; the reply closes the wait, and a valid code closes
// DialogSetting with a coin or gem burst, an invalid one shows "Coupon Invalid!". Placed in any
// dialog (the settings) as a child object with this component.
#include "app/BaseController.h"

namespace engine {
class Button;
class InputField;
} // namespace engine

class GiftCodeField : public BaseController {
    SKYVANE_COMPONENT(GiftCodeField)
public:
    static constexpr int MAX_CODE = 32;

    engine::Ref<engine::InputField> Field;
    engine::Ref<engine::Button> ButtonUse;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;

    // Sends the code in the field (trimmed; nothing happens for an empty one) and clears it.
    void Redeem();
};
