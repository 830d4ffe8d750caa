/*
 * Two kinds of coroutine drive the reveals: one brings out the opening three after a wait, and one
 * is started for each later gun by the death callback of the gun before it. Successor registers
 * those callbacks.
 */
#include "bosses/Boss5.h"

#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(Boss5);

void Boss5::Start() {
    Boss::Start();
    IsShoot = false;
    HidePartsFrom(1);
    Promise({1, 3, 4});
    StartCoroutine(_AppearMainPart());
    Successor(1, 2);
    Successor(4, 6);
    Successor(3, 5);
}

void Boss5::Successor(int trigger, int next) {
    engine::Ref<Boss5> self(this);
    // The lambda copies `next`, so each registration reveals its own gun.
    OnPartDeath(trigger, {next}, [self, next] {
        if (Boss5* b = self.Get()) b->StartCoroutine(b->_AppearOtherPart(next));
    });
}

engine::Routine Boss5::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    IsShoot = !IsDead;
    for (int id : {1, 3, 4})
        AppearMainPart(id);
}

engine::Routine Boss5::_AppearOtherPart(int id) {
    co_await engine::WaitForSeconds{REVEAL_DELAY};
    AppearMainPart(id);
}
