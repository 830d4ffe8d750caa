#pragma once
// The drop rates of the boxes: a page of figures with a close button.
#include "ui/Popup.h"

namespace engine {
class Button;
}

class DialogDropRate : public Popup {
    SKYVANE_COMPONENT(DialogDropRate)
public:
    engine::Ref<engine::Button> ButtonClose;
    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
};
