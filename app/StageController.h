#pragma once
// Base of the controller of a scene ("Load", "Main", "Play"). The ScreenManager calls these
// around every scene change.
#include "app/BaseController.h"

class StageController : public BaseController {
public:
    // The scene has finished loading and the loading screen is gone.
    virtual void OnStageOpen() {}
    // The scene is about to be replaced.
    virtual void OnStageClose() {}
};
