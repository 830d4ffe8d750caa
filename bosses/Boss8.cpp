/*
 * A coroutine reveals the opening guns and the first link of the chain; from there death callbacks
 * carry it on, revealing the next part directly with no further wait.
 */
#include "bosses/Boss8.h"

#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(Boss8);

void Boss8::Start() {
    Boss::Start();
    IsShoot = false;
    HidePartsFrom(1);
    Promise({1, 2, 3, 4, 5, 6, 7});
    StartCoroutine(_AppearMainPart());
    engine::Ref<Boss8> self(this);
    // Each link reveals id + 1: 7 brings out 8, and 9 brings out 10, whose own callback is
    // registered below.
    for (int id : {7, 8, 9})
        OnPartDeath(id, {id + 1}, [self, id] {
            if (Boss8* b = self.Get()) b->AppearMainPart(id + 1);
        });
    OnPartDeath(10, {11, 12, 13}, [self] {
        if (Boss8* b = self.Get())
            for (int id : {11, 12, 13})
                b->AppearMainPart(id);
    });
}

engine::Routine Boss8::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    IsShoot = !IsDead;
    for (int id : {1, 2, 3, 4, 5, 6})
        AppearMainPart(id);
    co_await engine::WaitForSeconds{CHAIN_DELAY};
    AppearMainPart(7);
}
