/*
 * Decides from the save whether the boss warning is due, and takes the player from its button to
 * the ship upgrade. ShouldOpenNow collects the stage, lesson flag, coins and price, and ShouldOpen
 * judges them. GoToUpgrade has to be set before the button is pressed, otherwise Upgrade only
 * closes the dialog and logs.
 */
#include "ui/DialogBossWarning.h"

#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "services/AnalyticsController.h"

#include <string>

SKYVANE_REGISTER_COMPONENT(DialogBossWarning);

void DialogBossWarning::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonUpgrade", ButtonUpgrade);
}

bool DialogBossWarning::ShouldOpen(int currentStage, bool firstUpgradePending, int coins, int upgradePrice) {
    // Holding exactly the price is enough: at stage index 4 with the flag set, 500 coins against a
    // price of 500 gives true, 499 gives false.
    return currentStage == WARNING_STAGE && firstUpgradePending && coins >= upgradePrice;
}

bool DialogBossWarning::ShouldOpenNow() {
    const DataGame& game = Preference::Instance().DataGame;
    const Profile& profile = game.PlayerProfile;
    const int ship = profile.DefaultShip;
    const Part* saved = profile.GetShipInfo(ship);
    // A ship without a saved record is priced as level 0.
    const int price = DataManager::Instance().GetUpgradePriceShip(ship, saved ? saved->Level : 0);
    return ShouldOpen(game.CurrentStage, game.TutorialInfo.FirstUpgrade, profile.Coin, price);
}

void DialogBossWarning::Start() {
    Popup::Start();
    // Shown once is enough to make the lesson pending; the ship upgrade ends it.
    Preference::Instance().DataGame.TutorialInfo.FirstUpgrade = true;
    // A repeated Start must not add a second listener, or one press would run Upgrade twice.
    if (_bound) return;
    _bound = true;
    if (engine::Button* button = ButtonUpgrade.Get()) {
        engine::Ref<DialogBossWarning> self(this);
        button->OnClick.AddListener([self] {
            if (DialogBossWarning* d = self.Get()) d->Upgrade();
        });
    }
}

void DialogBossWarning::Upgrade() {
    Hide();
    // The event carries the 1-based stage number, so index 4 is logged as "5".
    if (AnalyticsController* analytics = GameController::AnalyticsController.Get())
        analytics->LogEvent(EVENT, "stage", std::to_string(Preference::Instance().DataGame.CurrentStage + 1));
    if (GoToUpgrade)
        GoToUpgrade();
    else
        engine::Log::Warning("boss warning: no home screen to take the player to the upgrade");
}
