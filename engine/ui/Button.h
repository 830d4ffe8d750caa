#pragma once
// A pressable element: click, pointer down and up callbacks, an interactable switch, and a
// press look (the button shrinks a little while held, or its graphic is tinted).
//
//   button->OnClick.AddListener([this] { Open(); });
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class ButtonTransition { None, ColorTint, Scale };

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
    SKYVANE_COMPONENT(Button)
public:
    bool Interactable = true;
    ButtonTransition Transition = ButtonTransition::Scale;
    // The graphic the tint applies to; empty: the graphic on this object.
    Ref<Graphic> TargetGraphic;
    glm::vec4 NormalColor{1.0f};
    glm::vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Scale look: the size while held, relative to the resting size.
    float PressedScale = 0.92f;
    // Seconds the look takes to change (real time: buttons work while the game is paused).
    float FadeDuration = 0.08f;
    // Arrow keys / the d-pad can move the focus onto it (off for buttons with a key of their own).
    bool Navigable = true;
    // Escape / the controller's start button presses it while it is reachable (back, close, pause).
    bool Cancel = false;
    // Enter / the south button presses it while no focus frame is shown (a notice's OK), as the
    // default button of a desktop dialog.
    bool Default = false;

    UiEvent<> OnClick;
    UiEvent<> OnDown;
    UiEvent<> OnUp;

    void Visit(FieldVisitor& v) override;

    // Interactable, and no CanvasGroup above it says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    // Runs the click as if tapped (keyboard shortcuts, tests).
    void Press();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

    void Update() override;
    void OnDisable() override;

private:
    Graphic* Target() const;
    void ApplyLook(float t);

    bool _pressed = false;
    int _pointer = -2;
    bool _haveRestScale = false;
    glm::vec3 _restScale{1.0f};
    float _look = 0.0f; // 0 resting, 1 fully pressed
};

} // namespace engine

SKYVANE_ENUM_NAMES(engine::ButtonTransition, "None", "ColorTint", "Scale");
