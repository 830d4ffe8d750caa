/*
 * Fire and the guns' hittable state are held back in Start, then released together by one
 * coroutine after the opening wait.
 */
#include "bosses/MiniBoss3.h"

#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(MiniBoss3);

void MiniBoss3::Start() {
    Boss::Start();
    for (int id : {2, 3, 1})
        SetPartHittable(id, false);
    IsShoot = false;
    StartCoroutine(_AppearMainPart());
}

engine::Routine MiniBoss3::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    IsShoot = !IsDead;
    for (int id : {2, 3, 1})
        SetPartHittable(id, true);
}
