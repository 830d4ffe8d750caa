/*
 * Chains its reveals through two coroutines, the second started by the death of part 1.
 */
#include "bosses/Boss2.h"

#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(Boss2);

void Boss2::Start() {
    Boss::Start();
    HidePartsFrom(2);
    StartCoroutine(_AppearMainPart());
    engine::Ref<Boss2> self(this);
    OnPartDeath(1, {2, 3, 4}, [self] {
        if (Boss2* b = self.Get()) b->StartCoroutine(b->_AppearOtherPart());
    });
    IsShoot = false;
}

engine::Routine Boss2::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    // The boss may die during the wait; Destruction has cleared IsShoot by then, and a plain true
    // would reopen fire during the death sequence.
    IsShoot = !IsDead;
    AppearMainPart(1);
}

engine::Routine Boss2::_AppearOtherPart() {
    co_await engine::WaitForSeconds{REVEAL_DELAY};
    SetBodyAnimation(ANIMATION_SECOND);
    AppearMainPart(2);
    co_await engine::WaitForSeconds{REVEAL_DELAY};
    AppearMainPart(3);
    AppearMainPart(4);
}
