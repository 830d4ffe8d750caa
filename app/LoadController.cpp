/*
 * Carries the game from start-up to its first playable scene. Start registers this stage, raises
 * the loading screen and launches a coroutine that prepares the rules and save data, waits, then
 * opens the play or the main scene. A missing screen or dialog manager only skips the steps that
 * need it.
 */
#include "app/LoadController.h"

#include "app/DialogLoad.h"
#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "combat/PartTemplates.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "services/QelAdManager.h"
#include "ui/DialogManager.h"

SKYVANE_REGISTER_COMPONENT(LoadController);

void LoadController::Start() {
    StageController::Start();
    if (auto* screens = GameController::ScreenManager.Get()) {
        screens->LoadController = this;
        screens->CurrentStage = this;
    }
    if (auto* dialogs = GameController::DialogManager.Get())
        if (auto* load = dialogs->DialogLoad()) load->Show();
    StartCoroutine(StartGame());
    QelAdManager& ads = QelAdManager::Instance();
    ads.ShowBannerAd(QelAdSize::Default, QelAdPosition::Bottom, 0);
    ads.ShowPage(QelAdType::Use_other, 0, "Load_start");
}

engine::Routine LoadController::StartGame() {
    DataManager& rules = DataManager::Instance();
    rules.ImportData();
    // The strength figures read the balance records of the ship templates.
    PartTemplates::InstallPartInfoProvider();
    // The first use of Preference: the save document is loaded here.
    const Profile& profile = Preference::Instance().DataGame.PlayerProfile;
    // The ships and power core in use begin as the defaults stored in the profile, set before the
    // daily step runs.
    rules.CurrentShip = profile.DefaultShip;
    rules.CurrentTinyShip = profile.DefaultTinyShip;
    rules.CurrentPowerCore = profile.DefaultPowerCore;
    rules.InitDaily();

    co_await engine::WaitForSeconds{START_DELAY};

    // Fetched after the wait, since the weak handle may have gone empty during it.
    auto* screens = GameController::ScreenManager.Get();
    // A first start goes straight to play without the two ad pages requested below.
    if (Preference::Instance().DataGame.IsFirstTimeOpen) {
        engine::Log::Info("加载完成");
        if (screens) screens->OpenStage(ScreenManager::GAME_SCENE::PLAY);
    } else {
        engine::Log::Info("加载完成1");
        QelAdManager& ads = QelAdManager::Instance();
        ads.ShowPage(QelAdType::Use_other, 0, "Load_end");
        ads.ShowPage(QelAdType::Use_other, 0, "Start_mainPag");
        if (screens) screens->OpenStage(ScreenManager::GAME_SCENE::MAIN);
    }
    // Without a manager neither branch changes the scene, so the game stays here.
    if (!screens) engine::Log::Error("no ScreenManager: the load scene cannot go on");
}
