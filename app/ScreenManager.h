#pragma once
// Every scene change goes through here: the loading screen goes up, the old scene's controller
// hears OnStageClose, the new scene loads in the background, and after a second the loading
// screen goes away and the new controller hears OnStageOpen. Only one change runs at a time:
// a newer OpenStage abandons the one running, which then never calls OnStageOpen.
#include "app/BaseController.h"
#include "engine/Routine.h"

#include <functional>

class LoadController;
class MainController;
class PlayController;
class StageController;

class ScreenManager : public BaseController {
    SKYVANE_COMPONENT(ScreenManager)
public:
    enum class GAME_SCENE { LOAD = 0, MAIN = 1, PLAY = 2 };
    // The parameterless callback that dialogs and scene changes take.
    using CallBack = std::function<void()>;

    // Seconds the loading screen stays up after the new scene has loaded (scaled time).
    static constexpr float OPEN_DELAY = 1.0f;

    // True while a scene change is running.
    static inline bool IsLoadScreen = false;

    // The controller of the scene last opened of each kind.
    engine::Ref<::LoadController> LoadController;
    engine::Ref<::PlayController> PlayController;
    engine::Ref<::MainController> MainController;
    // The controller of the open scene.
    engine::Ref<StageController> CurrentStage;
    // The scene open or being opened, and the one open before it.
    GAME_SCENE GameScene = GAME_SCENE::LOAD;
    GAME_SCENE Back = GAME_SCENE::LOAD;

    void OpenStage(GAME_SCENE gameScene) { OpenStage(gameScene, nullptr); }
    void OpenStage(GAME_SCENE gameScene, CallBack callBack);

    // "Load", "Main" or "Play".
    static const char* SceneName(GAME_SCENE scene);

    void OnDestroy() override;

private:
    engine::Routine ChangeStage(GAME_SCENE gameScene, CallBack callBack);
    void HideLoadScreen();

    engine::RoutineHandle _change;
    uint64_t _changeSerial = 0;
    // The stage whose OnStageClose has run in a change not yet finished.
    engine::Handle _closedStage;
};

SKYVANE_ENUM_NAMES(ScreenManager::GAME_SCENE, "LOAD", "MAIN", "PLAY");
