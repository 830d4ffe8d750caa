/*
 * Hides the about page from its close button and replaces the popup's usual opening: Show puts the
 * page last among its siblings and activates it without calling Popup::Show.
 */
#include "ui/DialogAboutUs.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"

SKYVANE_REGISTER_COMPONENT(DialogAboutUs);

void DialogAboutUs::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonClose", ButtonClose);
}

void DialogAboutUs::Start() {
    Popup::Start();
    engine::Ref<DialogAboutUs> self(this);
    if (engine::Button* b = ButtonClose.Get())
        b->OnClick.AddListener([self] {
            if (DialogAboutUs* d = self.Get()) d->Hide();
        });
}

void DialogAboutUs::Show() {
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
}
