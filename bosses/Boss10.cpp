/*
 * Stages its reveals with one timed opening and three death callbacks, two of which share a flag
 * because either may come first.
 */
#include "bosses/Boss10.h"

#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(Boss10);

void Boss10::Start() {
    Boss::Start();
    IsShoot = false;
    HidePartsFrom(1);
    Promise({1, 2, 3});
    StartCoroutine(_AppearMainPart());
    engine::Ref<Boss10> self(this);
    for (int id : {1, 2})
        OnPartDeath(id, {4, 5}, [self] {
            Boss10* b = self.Get();
            // Without the flag, the second of parts 1 and 2 to fall would reveal parts 4 and 5
            // again and restart their guns mid-fight.
            if (!b || b->_pairDone) return;
            b->_pairDone = true;
            b->AppearMainPart(4);
            b->AppearMainPart(5);
        });
    OnPartDeath(3, {6, 7}, [self] {
        if (Boss10* b = self.Get()) {
            b->AppearMainPart(6);
            b->AppearMainPart(7);
        }
    });
}

engine::Routine Boss10::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    IsShoot = !IsDead;
    for (int id : {0, 1, 2, 3})
        AppearMainPart(id);
}
