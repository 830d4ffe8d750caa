#pragma once
// Stand-in controller of the "Play" scene until the match exists: a plain screen with a button
// back to "Main". Leaving it ends the first-start tutorial, as the tutorial match's end does.
// Replaced (with the scene's content) by PlayController.
#include "app/StageController.h"

namespace engine {
class Button;
}

class MatchPlaceholder : public StageController {
    SKYVANE_COMPONENT(MatchPlaceholder)
public:
    engine::Ref<engine::Button> ButtonBack;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;

    // Back to "Main"; clears the first-start flag.
    void BackToMain();
};
