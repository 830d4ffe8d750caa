#pragma once
// Controller of the "Load" scene: shows the loading screen, prepares the rules service and the
// save document, runs the daily roll-over and opens "Play" for the first-start tutorial or "Main".
#include "app/StageController.h"
#include "engine/Routine.h"

class LoadController : public StageController {
    SKYVANE_COMPONENT(LoadController)
public:
    // Set by the stage spawner to the level it parses; read and reset by the result screens.
    static inline int levelNum = -1;
    // Pause before leaving the load scene (scaled time).
    static constexpr float START_DELAY = 0.5f;

    void Start() override;

private:
    engine::Routine StartGame();
};
