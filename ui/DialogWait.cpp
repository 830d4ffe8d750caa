/*
 * Each Show books one Hide through ui::Later, held by a Ref so a destroyed dialog is skipped.
 */
#include "ui/DialogWait.h"

#include "engine/ComponentRegistry.h"
#include "ui/Later.h"

SKYVANE_REGISTER_COMPONENT(DialogWait);

void DialogWait::Show() {
    Popup::Show();
    engine::Ref<DialogWait> self(this);
    ui::Later(WAIT_TIME, [self] {
        if (DialogWait* dialog = self.Get()) dialog->Hide();
    });
}
