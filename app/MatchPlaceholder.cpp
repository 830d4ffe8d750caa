/*
 * Wires one button to the way back to the main scene: Start hooks a listener to ButtonBack, and a
 * click runs BackToMain, which ends the first start and asks the ScreenManager for the change.
 */
#include "app/MatchPlaceholder.h"

#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "data/Preference.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

SKYVANE_REGISTER_COMPONENT(MatchPlaceholder);

void MatchPlaceholder::Visit(engine::FieldVisitor& v) {
    v.Field("ButtonBack", ButtonBack);
}

void MatchPlaceholder::Start() {
    StageController::Start();
    engine::Ref<MatchPlaceholder> self(this);
    if (engine::Button* back = ButtonBack.Get())
        back->OnClick.AddListener([self] {
            // The listener holds a Ref instead of this, so a click after the component is gone
            // does nothing.
            if (MatchPlaceholder* stage = self.Get()) stage->BackToMain();
        });
}

void MatchPlaceholder::BackToMain() {
    DataGame& game = Preference::Instance().DataGame;
    if (game.IsFirstTimeOpen) {
        // Standing in for the tutorial match: leaving it is the tutorial's end.
        engine::Log::Info("finish_stage_tutorial");
        game.IsFirstTimeOpen = false;
    }
    if (auto* screens = GameController::ScreenManager.Get())
        screens->OpenStage(ScreenManager::GAME_SCENE::MAIN);
}
