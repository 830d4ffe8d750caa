#include "combat/ReturnBullet.h"
#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(ReturnBullet);

void ReturnBullet::Move(float dt) {
    // Out for the first quarter of its life, then back.
    MoveForward(dt, TimeLife < TimeAlive / 4.0f ? 1.0f : -1.0f);
}
