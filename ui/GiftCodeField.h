#pragma once
// The gift-code entry: a text field and a button. Redeeming shows DialogWait and asks the game
// server through APIHelper::UseCoupon; the reply closes the wait, and a valid code closes
// DialogSetting with a coin or gem burst, an invalid one shows "Coupon Invalid!". Placed in any
// dialog (the settings) as a child object with this component.
#include "app/BaseController.h"

namespace engine {
class Button;
class Transform;
class InputField;
} // namespace engine

class GiftCodeField : public BaseController {
    SKYVANE_COMPONENT(GiftCodeField)
public:
    static constexpr int MAX_CODE = 32;
    static constexpr const char* PREFAB = "Prefabs/UI/Settings/GiftCode";

    // A new gift-code piece from its template under `parent` (a slot in the settings); null
    // (logged) when the template is missing.
    static GiftCodeField* Create(engine::Transform* parent);

    engine::Ref<engine::InputField> Field;
    engine::Ref<engine::Button> ButtonUse;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;

    // Sends the code in the field (trimmed; nothing happens for an empty one) and clears it.
    void Redeem();
};
