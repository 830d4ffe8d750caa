/*
 * Lets the player pick the current part of one kind and writes the choice into the current ids.
 * The kind is an index shared by Show's partType, the local rows arrays and the UpgradeRules
 * calls: 0 main ship, 1 tiny ship, 2 power core. Show activates the matching row, OnShowComplete
 * binds and focuses it once the slide has ended, and Change reads the focused id back from
 * whichever row is active. The row's active flag is thus the sole record of the kind the dialog
 * was opened for.
 */
#include "ui/DialogSelectPart.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/Part.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rules/UpgradeRules.h"
#include "services/AnalyticsController.h"
#include "ui/Home.h"
#include "ui/MainController.h"
#include "ui/SelectPart.h"

SKYVANE_REGISTER_COMPONENT(DialogSelectPart);

void DialogSelectPart::Visit(engine::FieldVisitor& v) {
    SlideDialog::Visit(v);
    v.Field("ButtonClose", ButtonClose);
    v.Field("ButtonChange", ButtonChange);
    v.Field("ButtonChangeFree", ButtonChangeFree);
    v.Field("SelectPartMainShip", SelectPartMainShip);
    v.Field("SelectPartTinyShip", SelectPartTinyShip);
    v.Field("SelectPartPowerCore", SelectPartPowerCore);
    v.Field("TextTitle", TextTitle);
}

void DialogSelectPart::Start() {
    SlideDialog::Start();
    // Listeners are added and not replaced, so a second pass would make one tap on the paid button
    // call Purchase twice.
    if (_bound) return;
    _bound = true;
    if (auto* b = ButtonClose.Get()) b->OnClick.AddListener([this] { Hide(); });
    if (auto* b = ButtonChange.Get())
        b->OnClick.AddListener([this] {
            // Change runs only if Purchase returns true; the free button below goes straight to
            // it.
            if (GameController::Purchase(true, PRICE_CHANGE)) Change();
        });
    if (auto* b = ButtonChangeFree.Get()) b->OnClick.AddListener([this] { Change(); });
}

// A partType outside 0 to 2 matches no row: all three are hidden, the title is empty, and Change
// then finds no active row to take an id from.
void DialogSelectPart::Show(int partType) {
    SlideDialog::Show();
    ::SelectPart* rows[3] = {SelectPartMainShip.Get(), SelectPartTinyShip.Get(), SelectPartPowerCore.Get()};
    for (int k = 0; k < 3; ++k)
        if (rows[k]) {
            rows[k]->DrivesCard = false;
            rows[k]->gameObject().SetActive(k == partType);
        }
    if (engine::Text* t = TextTitle.Get())
        t->SetText(partType == 0   ? "MAIN SHIP"
                   : partType == 1 ? "TINY SHIP"
                   : partType == 2 ? "POWER CORE"
                                   : "");
}

void DialogSelectPart::OnShowComplete() {
    ::SelectPart* rows[3] = {SelectPartMainShip.Get(), SelectPartTinyShip.Get(), SelectPartPowerCore.Get()};
    for (int k = 0; k < 3; ++k) {
        ::SelectPart* row = rows[k];
        if (!row) continue;
        row->Bind();
        // Bind comes before SetFocus, and the focus starts on the part in use, so confirming
        // without a swipe keeps the same part.
        if (row->gameObject().ActiveSelf()) row->SetFocus(UpgradeRules::CurrentIdOf(k));
        for (auto& ref : row->PartItems)
            if (PartItem* item = ref.Get()) {
                const Part* rec = UpgradeRules::RecordOf(k, item->PartId);
                // A part without a record counts as locked.
                item->SetInfo(rec && rec->IsUnlock, UpgradeRules::CurrentIdOf(k),
                              UpgradeRules::DefaultIdOf(k), true);
            }
    }
    SetFree(true);
}

void DialogSelectPart::SetFree(bool isFree) {
    const DataGame& game = Preference::Instance().DataGame;
    // The rank has to exceed SWITCH_FREE_VIP; being equal to it is not enough. Exactly one of the
    // two change buttons is left active.
    const bool free = game.PlayerProfile.VipRank > UpgradeRules::SWITCH_FREE_VIP || game.IsPremium || isFree;
    if (auto* b = ButtonChangeFree.Get()) b->gameObject().SetActive(free);
    if (auto* b = ButtonChange.Get()) b->gameObject().SetActive(!free);
}

void DialogSelectPart::Change() {
    if (auto* audio = GameController::AudioController.Get()) audio->PlayOneShot("Audios/Effect/changeship");
    ::SelectPart* rows[3] = {SelectPartMainShip.Get(), SelectPartTinyShip.Get(), SelectPartPowerCore.Get()};
    for (int k = 0; k < 3; ++k)
        if (rows[k] && rows[k]->gameObject().ActiveSelf()) {
            // Only an owned part can fly.
            const Part* rec = UpgradeRules::RecordOf(k, rows[k]->FocusId);
            // CurrentIdOf returns a reference, so this assignment changes the stored id itself. A
            // locked or unknown part leaves it untouched.
            if (rec && rec->IsUnlock) UpgradeRules::CurrentIdOf(k) = rows[k]->FocusId;
        }
    if (DataManager::Instance().CurrentShip != 0)
        Preference::Instance().DataGame.TutorialInfo.FirstChangePart = false;
    // The home screen is refreshed after the ids are written, so that it can pick up the new part.
    if (::MainController* main = GameState::MainController())
        if (::Home* home = main->Home.Get()) home->InitInfo();
    Hide();
    if (auto* analytics = GameController::AnalyticsController.Get()) analytics->LogEvent("select_part");
}
