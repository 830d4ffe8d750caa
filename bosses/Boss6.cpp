/*
 * Opens with a timed reveal of five guns, each of which carries the same death callback. Whichever
 * callback finds all five dead starts the second phase, so the order in which they fall does not
 * matter.
 */
#include "bosses/Boss6.h"

#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(Boss6);

void Boss6::Start() {
    Boss::Start();
    IsShoot = false;
    HidePartsFrom(1);
    Promise({1, 2, 3, 4, 5});
    StartCoroutine(_AppearMainPart());
    engine::Ref<Boss6> self(this);
    for (int id : {1, 2, 3, 4, 5})
        OnPartDeath(id, {6, 7, 8, 9, 10, 11}, [self] {
            Boss6* b = self.Get();
            if (!b || b->_raging || !b->AllPartsDead({1, 2, 3, 4, 5})) return;
            // Set before the coroutine starts, so a further callback cannot start the second phase
            // again.
            b->_raging = true;
            b->StartCoroutine(b->_AppearOtherPart());
        });
}

engine::Routine Boss6::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    IsShoot = !IsDead;
    for (int id : {1, 2, 3, 4, 5})
        AppearMainPart(id);
}

engine::Routine Boss6::_AppearOtherPart() {
    co_await engine::WaitForSeconds{REVEAL_DELAY};
    SetBodyAnimation(ANIMATION_RAGE);
    co_await engine::WaitForSeconds{REVEAL_DELAY};
    for (int id : {6, 7, 8, 9, 10, 11})
        AppearMainPart(id);
}
