/*
 * Shows the player's boxes and keys and passes each open button on to DialogOpenBox with the
 * number of its box kind. Start wires the buttons once and sets the background scroll going, while
 * Show refreshes the counts through InitInfo. The counts are read from the player's profile only
 * at that moment, so a change made while the screen is open needs another InitInfo call to appear.
 */
#include "ui/DialogBox.h"

#include "app/GameController.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "ui/DialogDropRate.h"
#include "ui/DialogManager.h"
#include "ui/DialogOpenBox.h"
#include "ui/Home.h"
#include "ui/MainController.h"
#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(DialogBox);

void DialogBox::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ScrollRect", ScrollRect);
    v.Field("ButtonBack", ButtonBack);
    v.Field("ButtonOpenBoxNormal", ButtonOpenBoxNormal);
    v.Field("ButtonOpenBoxRare", ButtonOpenBoxRare);
    v.Field("ButtonOpenMega", ButtonOpenMega);
    v.Field("ButtonDropRate", ButtonDropRate);
    v.Field("GoKey", GoKey);
    v.Field("TextKey", TextKey);
    v.Field("TextNumNormalBox", TextNumNormalBox);
    v.Field("TextNumSuperBox", TextNumSuperBox);
}

void DialogBox::Start() {
    Popup::Start();
    // A loop count of -1 repeats without end, and Yoyo reverses every other pass, so the row
    // glides back instead of jumping to its start.
    if (engine::ScrollRect* scroll = ScrollRect.Get())
        engine::UiTweens::HorizontalNormalizedPosition(*scroll, 1.0f, 15.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    shop::Wire(ButtonBack, this, [](DialogBox& d) {
        d.Hide();
        if (::MainController* main = GameState::MainController())
            if (::Home* home = main->Home.Get()) home->CheckBoxWarning();
    });
    // Captures nothing, so each handler can keep its own copy after Start returns. The type is 0
    // for normal, 1 for rare and 2 for mega; without a dialog manager or its open-box dialog the
    // press does nothing.
    auto open = [](int type) {
        if (auto* dialogs = GameController::DialogManager.Get())
            if (DialogOpenBox* box = dialogs->DialogOpenBox()) box->Show(type);
    };
    shop::Wire(ButtonOpenBoxNormal, this, [open](DialogBox&) { open(0); });
    shop::Wire(ButtonOpenBoxRare, this, [open](DialogBox&) { open(1); });
    shop::Wire(ButtonOpenMega, this, [open](DialogBox&) { open(2); });
    shop::Wire(ButtonDropRate, this, [](DialogBox&) {
        if (auto* dialogs = GameController::DialogManager.Get())
            if (DialogDropRate* rates = dialogs->DialogDropRate()) rates->Show();
    });
}

void DialogBox::Show() {
    Popup::Show();
    InitInfo();
}

// The key group and the mega button exclude each other: with 19 keys the group is shown, with 20
// the button takes its place. A stock of zero hides only the count label, not the button that
// opens that kind.
void DialogBox::InitInfo() {
    const Profile& p = shop::Player();
    shop::SetText(TextKey, fmt::format("{}/{}", p.NumKey, KEYS_FOR_MEGA));
    shop::SetText(TextNumNormalBox, fmt::format("x{}", p.NumNormalBox));
    shop::SetText(TextNumSuperBox, fmt::format("x{}", p.NumSuperBox));
    shop::Show(TextNumNormalBox, p.NumNormalBox > 0);
    shop::Show(TextNumSuperBox, p.NumSuperBox > 0);
    shop::Show(GoKey, p.NumKey < KEYS_FOR_MEGA);
    shop::Show(ButtonOpenMega, p.NumKey >= KEYS_FOR_MEGA);
}
