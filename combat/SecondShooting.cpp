#include "combat/SecondShooting.h"

#include "engine/Content.h"

SKYVANE_REGISTER_COMPONENT(SecondShooting);

// First cut: the timed show follows.
void SecondShooting::OnShoot() {}
void SecondShooting::OnShootDone() {}
engine::Routine SecondShooting::_OnShoot() {
    co_return;
}
