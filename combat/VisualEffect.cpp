/*
 * Schedules its object's destruction on enabling, through the delay given to Destroy.
 */
#include "combat/VisualEffect.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

SKYVANE_REGISTER_COMPONENT(VisualEffect);

void VisualEffect::OnEnable() {
    engine::Destroy(GetGameObject(), destructionTime);
}
