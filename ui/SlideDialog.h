#pragma once
// A popup whose panel slides in from one screen edge instead of popping, and slides back out
// when hidden. An optional full-screen button behind the panel closes it.
#include "ui/Popup.h"

#include <glm/vec3.hpp>

namespace engine {
class Button;
}

enum class DIALOG_TYPE { TOP = 0, BOT = 1, LEFT = 2, RIGHT = 3 };
SKYVANE_ENUM_NAMES(DIALOG_TYPE, "TOP", "BOT", "LEFT", "RIGHT");

class SlideDialog : public Popup {
    SKYVANE_COMPONENT(SlideDialog)
public:
    engine::Ref<engine::Button> ButtonBackground;
    DIALOG_TYPE DialogType = DIALOG_TYPE::BOT;

    void Visit(engine::FieldVisitor& v) override;

    // Activation hook (first time the object is active): wires ButtonBackground to Hide.
    void Start() override;
    // Slide-in. Overrides Popup::Show, so a slide dialog slides however it is reached.
    void Show() override;
    // Moves the panel back to its resting place over the opening time (delayTime unused).
    void TweenGroup(float delayTime) override;
    // Backdrop out and panel off its edge, then the object is deactivated.
    void Hide() override;

    glm::vec3 RestingPosition() const { return _origilPosition; }

protected:
    // The anchored position just off the panel's edge.
    glm::vec3 OffEdgePosition() const;

    glm::vec3 _origilPosition{0.0f};
};
