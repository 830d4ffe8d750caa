#pragma once
// The about page: shown at once in front of everything, without the backdrop fade or pop-in.
#include "ui/Popup.h"

namespace engine {
class Button;
}

class DialogAboutUs : public Popup {
    SKYVANE_COMPONENT(DialogAboutUs)
public:
    engine::Ref<engine::Button> ButtonClose; // wired by the page's own authored controls
    void Visit(engine::FieldVisitor& v) override;
    void Show() override;
};
