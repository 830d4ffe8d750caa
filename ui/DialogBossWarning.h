#pragma once
// The warning before the fifth stage's boss: on the home screen, it urges the first upgrade of
// the main ship when the player can afford it. Opening it marks the first-upgrade lesson as
// pending; its button closes it and takes the player to the upgrade (GoToUpgrade, which the home
// screen supplies: focus the upgrade tab, then point at the ship's coin upgrade button).
#include "ui/Popup.h"

#include <functional>

namespace engine {
class Button;
}

class DialogBossWarning : public Popup {
    SKYVANE_COMPONENT(DialogBossWarning)
public:
    // The stage index (0-based) whose start shows the warning: the fifth, the first boss.
    static constexpr int WARNING_STAGE = 4;
    static constexpr const char* EVENT = "first_upgrade";

    engine::Ref<engine::Button> ButtonUpgrade;
    // Set by the home screen; run when the player takes the way to the upgrade.
    std::function<void()> GoToUpgrade;

    // Whether a stage start must show the warning instead of starting the match: the stage is
    // the fifth, the lesson is still pending and the next upgrade of the default ship is affordable.
    static bool ShouldOpen(int currentStage, bool firstUpgradePending, int coins, int upgradePrice);
    // The same, on the save and the rules service.
    static bool ShouldOpenNow();

    // The button's action.
    void Upgrade();

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    bool _bound = false;
};
