#include "match/TutorialController.h"

#include "engine/ui/Button.h"

SKYVANE_REGISTER_COMPONENT(TutorialController);

void TutorialController::ShowTutorial(engine::Button*, const std::string&, bool) {}
void TutorialController::Hide() {
    SlideDialog::Hide();
}
void TutorialController::Start() {
    SlideDialog::Start();
}
void TutorialController::OnShowComplete() {}
void TutorialController::Visit(engine::FieldVisitor& v) {
    SlideDialog::Visit(v);
}
void TutorialController::OnFocusPressed() {}
