#pragma once
// The pointer overlay that walks a new player through one button: dims the screen, lifts the
// button above the dim, points a bobbing arrow at it and types a line; pressing the button
// closes the overlay and puts the button back.
#include "engine/Ref.h"
#include "ui/SlideDialog.h"
#include "ui/TutorialHand.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine
class TextTalk;

class TutorialController : public SlideDialog, public TutorialHand {
    SKYVANE_COMPONENT(TutorialController)
public:
    static constexpr float OPEN_TIME = 0.3f;
    static constexpr float ARROW_BOB = 20.0f;
    static constexpr float ARROW_BOB_TIME = 0.5f;
    static constexpr float ARROW_ABOVE = 75.0f;
    // Where the talk panel rests when the pointed button lies under its place at the bottom:
    // this far below the screen's top edge (under the top bar).
    static constexpr float PANEL_TOP_MARGIN = 120.0f;

    engine::Ref<::TextTalk> TextTalk; // types the line out
    engine::Ref<engine::RectTransform> GoArrow;
    engine::Ref<engine::Image> ImageArrow;
    engine::Ref<engine::GameObject> GirlTalk;

    void ShowTutorial(engine::Button* focusButton, const std::string& text, bool isGirlTalk) override;
    void Hide() override;

    engine::Button* CurrentButton() const { return _currentButton.Get(); }

    void Start() override;
    void OnShowComplete() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void OnFocusPressed();
    void Bob();

    std::string _text;
    engine::Ref<engine::Transform> _parentButon;
    engine::Ref<engine::Button> _currentButton;
    int _siblingIndex = 0;
    uint32_t _listener = 0;
    bool _arrowBobbing = false;
    bool _bottomRestKnown = false;
    glm::vec3 _bottomRest{0.0f};

    // The talk panel rests at the bottom, or at the top when the button would lie under it.
    void PlacePanelClearOf(engine::Button& button);
};
