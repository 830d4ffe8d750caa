#pragma once
// Asks for a rating: Yes opens the store page in the browser and never asks again; No closes.
#include "ui/Popup.h"

namespace engine {
class Button;
}

class DialogRateUs : public Popup {
    SKYVANE_COMPONENT(DialogRateUs)
public:
    engine::Ref<engine::Button> ButtonNo, ButtonYes;
    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void OnYes();
};
