#include "combat/SecondShooting.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

SKYVANE_REGISTER_COMPONENT(SecondShooting);

void SecondShooting::OnShoot() {
    gameObject().SetActive(true);
    StartCoroutine(_OnShoot());
}

void SecondShooting::OnShootDone() {
    if (GetGameObject() && !gameObject().IsDestroying()) gameObject().SetActive(false);
}

engine::Routine SecondShooting::_OnShoot() {
    co_await engine::WaitForSeconds{TimeDelay};
    co_await engine::WaitForSeconds{TimeShoot};
    OnShootDone();
}
