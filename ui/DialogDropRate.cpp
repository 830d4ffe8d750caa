/*
 * Closes the popup when its button is clicked; the listener looks the dialog up through a Ref and
 * does nothing once that gives null.
 */
#include "ui/DialogDropRate.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"

SKYVANE_REGISTER_COMPONENT(DialogDropRate);

void DialogDropRate::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonClose", ButtonClose);
}

void DialogDropRate::Start() {
    Popup::Start();
    engine::Ref<DialogDropRate> self(this);
    if (engine::Button* b = ButtonClose.Get())
        b->OnClick.AddListener([self] {
            if (DialogDropRate* d = self.Get()) d->Hide();
        });
}
