#pragma once
// Base of every full-screen state of the main scene: the home page, the stage map, the two
// start dialogs and the result screens. Open shows the state at game speed 1, Close hides it,
// and Play is the one way a match is launched: it charges the energy point and the chosen
// boosters and opens the play scene.
#include "app/BaseController.h"

class MainController;

class GameState : public BaseController {
    SKYVANE_COMPONENT(GameState)
public:
    virtual void Open();
    virtual void Close();
    // The common launch of a match. Without energy it shows the buy-energy dialog instead.
    // Returns whether the match was launched.
    virtual bool Play();

    // The main scene's controller, found on first use and cached.
    static ::MainController* MainController();
};
