/*
 * Adds to its own copy of the Euler angles, so x and z stay as Start found them.
 */
#include "combat/Rotate.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

SKYVANE_REGISTER_COMPONENT(Rotate);

void Rotate::Start() {
    angle = transform().LocalEulerAngles();
}

void Rotate::Update() {
    angle.y += DEGREES_PER_SECOND * engine::Time::deltaTime();
    transform().SetLocalEulerAngles(angle);
}
