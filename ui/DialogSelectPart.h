#pragma once
// A slide-in chooser of the part to fly in the next matches, one row per kind; only the row of
// the kind it was opened for shows. Nothing in the game opens it yet: it is ready for a
// shortcut that wants it.
#include "ui/SlideDialog.h"

namespace engine {
class Button;
class Text;
} // namespace engine
class SelectPart;

class DialogSelectPart : public SlideDialog {
    SKYVANE_COMPONENT(DialogSelectPart)
public:
    static constexpr int PRICE_CHANGE = 1000;

    engine::Ref<engine::Button> ButtonClose, ButtonChange, ButtonChangeFree;
    engine::Ref<::SelectPart> SelectPartMainShip, SelectPartTinyShip, SelectPartPowerCore;
    engine::Ref<engine::Text> TextTitle;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    using SlideDialog::Show;
    void Show(int partType);
    void SetFree(bool isFree);
    void Change();
    void OnShowComplete() override;

private:
    bool _bound = false;
};
