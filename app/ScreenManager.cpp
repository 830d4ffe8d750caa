#include "app/ScreenManager.h"

#include "app/DialogLoad.h"
#include "app/GameController.h"
#include "app/LoadController.h"
#include "app/StageController.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "ui/DialogManager.h"

#include <string_view>

SKYVANE_REGISTER_COMPONENT(ScreenManager);

namespace {

// The controller of the scene that was just loaded (one per scene).
StageController* FindStage(engine::Scene& scene) {
    for (engine::Transform* root : scene.Roots())
        if (auto* stage = root->gameObject().GetComponentInChildren<StageController>(true)) return stage;
    return nullptr;
}

DialogLoad* LoadScreen() {
    auto* dialogs = GameController::DialogManager.Get();
    return dialogs ? dialogs->DialogLoad() : nullptr;
}

} // namespace

const char* ScreenManager::SceneName(GAME_SCENE scene) {
    switch (scene) {
    case GAME_SCENE::LOAD:
        return "Load";
    case GAME_SCENE::MAIN:
        return "Main";
    case GAME_SCENE::PLAY:
        return "Play";
    }
    return "Load";
}

void ScreenManager::OpenStage(GAME_SCENE gameScene, CallBack callBack) {
    if (DialogLoad* load = LoadScreen()) load->Show();
    engine::Time::SetTimeScale(1.0f);
    IsLoadScreen = true;
    // A newer change overtakes the one running: that one never reaches OnStageOpen.
    StopCoroutine(_change);
    ++_changeSerial;
    _change = StartCoroutine(ChangeStage(gameScene, std::move(callBack)));
}

engine::Routine ScreenManager::ChangeStage(GAME_SCENE gameScene, CallBack callBack) {
    const uint64_t serial = _changeSerial;
    co_await engine::EndOfFrame{};

    // A stage is closed once, also when an abandoned change already closed it.
    StageController* closing = CurrentStage.Get();
    if (closing && closing->GetHandle() != _closedStage) {
        _closedStage = closing->GetHandle();
        closing->OnStageClose();
    }

    Back = GameScene;
    GameScene = gameScene;
    auto load = engine::World::Current().LoadSceneAsync(SceneName(gameScene));
    while (!load->IsDone)
        co_await engine::NextFrame{};

    if (load->Failed) {
        // The scene could not be built: the old one is still open, so it is opened again.
        engine::Log::Error("scene '{}' could not be opened; staying in '{}'", SceneName(gameScene),
                           SceneName(Back));
        GameScene = Back;
        HideLoadScreen();
        IsLoadScreen = false;
        _closedStage = {};
        if (StageController* stage = CurrentStage.Get()) stage->OnStageOpen();
        co_return;
    }

    // The replaced scene's dialogs went with it as far as the player is concerned.
    if (auto* dialogs = GameController::DialogManager.Get()) dialogs->DestroySceneDialogs();

    if (gameScene != GAME_SCENE::LOAD) {
        StageController* stage = FindStage(engine::World::Current().ActiveScene());
        CurrentStage = stage;
        if (!stage) engine::Log::Error("scene '{}' has no scene controller", SceneName(gameScene));
        std::string_view type = stage ? stage->TypeName() : "";
        if (type == "MainController") engine::BindFoundByName(MainController, stage);
        if (type == "PlayController") engine::BindFoundByName(PlayController, stage);
    }

    co_await engine::WaitForSeconds{OPEN_DELAY};

    HideLoadScreen();
    if (callBack) callBack();

    if (GameScene == gameScene && serial == _changeSerial) {
        IsLoadScreen = false;
        _closedStage = {};
        if (StageController* stage = CurrentStage.Get()) stage->OnStageOpen();
        // What went wrong with the save is told at home, never over a running match.
        if (gameScene == GAME_SCENE::MAIN) GameController::ShowSaveNotice();
    }
}

void ScreenManager::HideLoadScreen() {
    if (DialogLoad* load = LoadScreen()) load->Hide();
}

void ScreenManager::OnDestroy() {
    IsLoadScreen = false;
}
