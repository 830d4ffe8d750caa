/*
 * OnEnable starts an endless spin on the spinner once, and Update then forces the ready look on
 * every call, overriding whatever else changed these objects.
 */
#include "services/AdButton.h"

#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

SKYVANE_REGISTER_COMPONENT(AdButton);

void AdButton::OnEnable() {
    if (_spinStarted) return; // started once, it runs for ever
    engine::GameObject* load = Load.Get();
    if (!load) return;
    // Set only after Load resolves, so an enable without a spinner leaves a later one free to try.
    _spinStarted = true;
    engine::Tweens::LocalRotate(load->transform(), SPIN_DEGREES, SPIN_SECONDS, engine::RotateMode::FullTurn)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void AdButton::Update() {
    if (engine::GameObject* load = Load.Get()) load->SetActive(false);
    if (engine::GameObject* icon = Icon.Get()) icon->SetActive(true);
    if (engine::Button* button = Button.Get()) button->Interactable = true;
}
