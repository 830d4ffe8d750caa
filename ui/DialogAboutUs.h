#pragma once
// The about page: shown at once in front of everything, without the backdrop fade or pop-in.
#include "ui/Popup.h"

namespace engine {
class Button;
}

class DialogAboutUs : public Popup {
    SKYVANE_COMPONENT(DialogAboutUs)
public:
    engine::Ref<engine::Button> ButtonClose;
    void Visit(engine::FieldVisitor& v) override;
    // The close button hides the page (our templates carry no click handlers of their own).
    void Start() override;
    void Show() override;
};
