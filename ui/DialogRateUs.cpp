/*
 * Wires the two buttons of the rating prompt: either one closes it, and Yes also opens the game's
 * link and records IsRateUs in the save data.
 */
#include "ui/DialogRateUs.h"

#include "app/GameController.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"

SKYVANE_REGISTER_COMPONENT(DialogRateUs);

void DialogRateUs::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonNo", ButtonNo);
    v.Field("ButtonYes", ButtonYes);
}

void DialogRateUs::Start() {
    Popup::Start();
    // The listeners hold this Ref and look the dialog up at click time, so a click after it is
    // gone does nothing.
    engine::Ref<DialogRateUs> self(this);
    if (engine::Button* b = ButtonNo.Get())
        b->OnClick.AddListener([self] {
            if (DialogRateUs* d = self.Get()) d->Hide();
        });
    if (engine::Button* b = ButtonYes.Get())
        b->OnClick.AddListener([self] {
            if (DialogRateUs* d = self.Get()) d->OnYes();
        });
}

void DialogRateUs::OnYes() {
    Hide();
    if (::GameController* game = GameController::Instance()) GameController::OpenURL(game->LinkGame());
    Preference::Instance().DataGame.IsRateUs = true;
}
