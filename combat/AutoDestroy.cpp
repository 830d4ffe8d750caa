#include "combat/AutoDestroy.h"
#include "engine/Content.h"

#include "engine/GameObject.h"

SKYVANE_REGISTER_COMPONENT(AutoDestroy);

void AutoDestroy::OnEnable() {
    engine::Destroy(GetGameObject(), DestructionTime);
}
