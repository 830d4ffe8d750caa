/*
 * Turns pointer events into the button's callbacks and eases its look between rest and held. The
 * pointer handlers only set the pressed state and invoke events; Update moves _look towards that
 * state each frame, and ApplyLook turns it into a scale or a tint. Clicks arrive separately from
 * down and up, so OnClick does not depend on _pressed.
 */
#include "engine/ui/Button.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

SKYVANE_REGISTER_COMPONENT(Button);

void Button::Visit(FieldVisitor& v) {
    v.Field("Interactable", Interactable);
    v.Field("Transition", Transition);
    v.Field("TargetGraphic", TargetGraphic);
    v.Field("NormalColor", NormalColor);
    v.Field("PressedColor", PressedColor);
    v.Field("DisabledColor", DisabledColor);
    v.Field("PressedScale", PressedScale);
    v.Field("FadeDuration", FadeDuration);
    v.Field("Navigable", Navigable);
    v.Field("Cancel", Cancel);
    v.Field("Default", Default);
}

bool Button::IsInteractable() const {
    if (!Interactable || !GetGameObject()) return false;
    // The layout pass keeps what the groups above say; without one, ask them.
    if (auto* rt = RectTransform::Of(gameObject())) return rt->GroupsInteractable;
    return CanvasGroup::IsInteractableAt(gameObject());
}

Graphic* Button::Target() const {
    if (Graphic* g = TargetGraphic.Get()) return g;
    return GetGameObject() ? GetGameObject()->GetComponent<Graphic>() : nullptr;
}

void Button::Press() {
    if (IsInteractable() && IsActiveAndEnabled()) OnClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable() || _pressed) return;
    _pressed = true;
    _pointer = data.PointerId;
    // A press during the release fade keeps the stored scale: at _look 0.5 with PressedScale 0.92
    // the transform is at 0.96 of rest, and reading that would shrink the button for good.
    if (!_haveRestScale) {
        _restScale = transform().LocalScale();
        _haveRestScale = true;
    }
    OnDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& data) {
    // Only the pointer that began the press can end it; a second finger lifting is ignored.
    if (!_pressed || data.PointerId != _pointer) return;
    _pressed = false;
    OnUp.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    OnClick.Invoke();
}

void Button::Update() {
    float target = _pressed ? 1.0f : 0.0f;
    // ColorTint carries on at rest, since its colour also follows IsInteractable, which can change
    // without a press.
    if (_look == target && Transition != ButtonTransition::ColorTint) return;
    // At 60 frames a second, 0.08 s gives steps of about 0.21, so five frames; a zero duration
    // finishes in one.
    float step = FadeDuration > 0.0f ? Time::unscaledDeltaTime() / FadeDuration : 1.0f;
    _look = _look < target ? std::min(target, _look + step) : std::max(target, _look - step);
    ApplyLook(_look);
}

void Button::ApplyLook(float t) {
    switch (Transition) {
    case ButtonTransition::Scale:
        if (_haveRestScale) {
            transform().SetLocalScale(_restScale * glm::mix(1.0f, PressedScale, t));
            if (t == 0.0f) _haveRestScale = false; // back at rest: the next press re-reads it
        }
        break;
    case ButtonTransition::ColorTint:
        if (Graphic* g = Target())
            g->Tint = IsInteractable() ? glm::mix(NormalColor, PressedColor, t) : DisabledColor;
        break;
    case ButtonTransition::None:
        break;
    }
}

void Button::OnDisable() {
    // A button hidden while held comes back at rest.
    _pressed = false;
    _look = 0.0f;
    // Must run before the flag is cleared, as the scale is restored only while it is set.
    ApplyLook(0.0f);
    _haveRestScale = false;
}

} // namespace engine
