/*
 * Opens and closes a page and launches matches. Play works on state shared across the game: it
 * takes energy and boosters from the saved profile, then fills the match data in the rules before
 * it asks the screen manager for the play scene.
 */
#include "ui/GameState.h"

#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "data/DataManager.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/FindObjects.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/AnalyticsController.h"
#include "ui/DialogBuyEnergy.h"
#include "ui/DialogManager.h"
#include "ui/MainController.h"

SKYVANE_REGISTER_COMPONENT(GameState);

::MainController* GameState::MainController() {
    // The reference is tested on every call, so the search runs again whenever it is empty.
    static engine::Ref<::MainController> cached;
    if (!cached) cached = engine::FindObjectOfType<::MainController>(true);
    return cached.Get();
}

void GameState::Open() {
    gameObject().SetActive(true);
    engine::Time::SetTimeScale(1.0f);
}

void GameState::Close() {
    gameObject().SetActive(false);
}

bool GameState::Play() {
    DataManager& rules = DataManager::Instance();
    DataGame& game = Preference::Instance().DataGame;
    Profile& profile = game.PlayerProfile;
    // This test comes before any change to the profile, so a refused launch costs neither energy
    // nor boosters.
    if (profile.Energy < 1) {
        if (auto* dialogs = GameController::DialogManager.Get())
            if (auto* dialog = dialogs->DialogBuyEnergy()) dialog->Show();
        if (auto* analytics = GameController::AnalyticsController.Get()) analytics->LogEvent("use_up_energy");
        return false;
    }
    // A full bar starts its regeneration clock when the first point is spent.
    if (profile.Energy == rules.MaxEnergy()) profile.TimeEnergy = GameClock::Now().ToPacked();
    // Must follow the full-bar test: with a maximum of 30, going from 30 to 29 stamps the time,
    // while 29 to 28 keeps the earlier stamp.
    profile.Energy -= 1;

    MatchData& match = rules.MatchData;
    // Used as a flag, not a count: two chosen boosters still leave it at 1.
    match.NumBooster = 0;
    for (size_t i = 0; i < rules.ListBoosters.size() && i < profile.NumBoosters.size(); ++i) {
        if (!rules.ListBoosters[i]) continue;
        // A chosen booster with none in stock stays at 0 and still sets the flag below.
        profile.NumBoosters[i] = std::max(0, profile.NumBoosters[i] - 1);
        match.NumBooster = 1;
    }
    match.Stage = game.CurrentStage;
    match.ModeGame = rules.CurrentModeGame;
    if (auto* screens = GameController::ScreenManager.Get())
        screens->OpenStage(ScreenManager::GAME_SCENE::PLAY);
    else
        engine::Log::Warning("GameState: no scene flow to open the match");
    return true;
}
