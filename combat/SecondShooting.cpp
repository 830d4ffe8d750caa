/*
 * Runs one shot at a time: OnShoot sets the deadline, and Update calls OnShootDone when it is
 * reached. A second OnShoot meanwhile moves the deadline.
 */
#include "combat/SecondShooting.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

SKYVANE_REGISTER_COMPONENT(SecondShooting);

void SecondShooting::OnShoot() {
    gameObject().SetActive(true);
    if (!gameObject().ActiveInHierarchy()) return; // under a hidden parent: nothing runs
    _doneAt = engine::Time::time() + static_cast<double>(TimeDelay) + static_cast<double>(TimeShoot);
}

void SecondShooting::Update() {
    if (_doneAt < 0 || engine::Time::time() < _doneAt) return;
    // Cleared before the virtual call, so an override that skips the base version is not called
    // again next frame.
    _doneAt = -1;
    OnShootDone();
}

void SecondShooting::OnDisable() {
    _doneAt = -1;
}

void SecondShooting::OnShootDone() {
    _doneAt = -1;
    if (GetGameObject() && !gameObject().IsDestroying()) gameObject().SetActive(false);
}
