/*
 * Scales the turn by frame time, so the spin does not depend on frame rate.
 */
#include "combat/RotateObject.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

SKYVANE_REGISTER_COMPONENT(RotateObject);

void RotateObject::Update() {
    transform().RotateZ(Speed * engine::Time::deltaTime());
}
