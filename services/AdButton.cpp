#include "services/AdButton.h"

#include "engine/Content.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

SKYVANE_REGISTER_COMPONENT(AdButton);

void AdButton::OnEnable() {
    if (_spinning) return; // the spin starts the first time only and then runs for ever
    _spinning = true;
    _spinTime = 0.0f;
    if (engine::GameObject* load = Load.Get()) _loadRestRotation = load->transform().LocalRotation();
}

void AdButton::Update() {
    SpinLoad();
    if (engine::GameObject* load = Load.Get()) load->SetActive(false);
    if (engine::GameObject* icon = Icon.Get()) icon->SetActive(true);
}

void AdButton::SpinLoad() {
    engine::GameObject* load = Load.Get();
    if (!load) return;
    // Linear, restarting each turn: the angle is the time into the current turn.
    _spinTime = std::fmod(_spinTime + engine::Time::deltaTime(), SPIN_PERIOD);
    const float degrees = SPIN_DEGREES * (_spinTime / SPIN_PERIOD);
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
    load->transform().SetLocalRotation(_loadRestRotation * turn);
}
