#pragma once
// Stand-in controller of the "Main" scene until the home screens exist: shows the coin, gem and
// energy values and a button that starts a match. The scene's opening saves the document, as
// the home scene's does. Replaced (with the scene's content) by MainController.
#include "app/StageController.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class HomePlaceholder : public StageController {
    SKYVANE_COMPONENT(HomePlaceholder)
public:
    engine::Ref<engine::Text> TextCoin;
    engine::Ref<engine::Text> TextGem;
    engine::Ref<engine::Text> TextEnergy;
    engine::Ref<engine::Button> ButtonPlay;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnStageOpen() override;

private:
    void Refresh();
};
