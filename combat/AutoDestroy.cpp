#include "combat/AutoDestroy.h"

#include "combat/TuNDPool.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

SKYVANE_REGISTER_COMPONENT(AutoDestroy);

void AutoDestroy::Update() {
    _elapsed += engine::Time::deltaTime();
    if (_elapsed < DestructionTime) return;
    _elapsed = 0;
    engine::GameObject* self = GetGameObject();
    // Despawn parks a pooled effect; anything else it removes outright.
    TuNDPool::Despawn(self);
}
