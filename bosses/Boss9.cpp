/*
 * Reveals are set up at start as callbacks on part deaths, while one timed routine handles the
 * opening.
 */
#include "bosses/Boss9.h"

#include "engine/ComponentRegistry.h"

#include <utility>

SKYVANE_REGISTER_COMPONENT(Boss9);

void Boss9::Start() {
    Boss::Start();
    IsShoot = false;
    HidePartsFrom(1);
    engine::Ref<Boss9> self(this);
    // First of a pair: the prong that falls while the other still stands.
    for (int id : {1, 2})
        OnPartDeath(id, {6, 7}, [self] {
            Boss9* b = self.Get();
            // The flag lets only the first prong's fall through: if 2 falls first, the later fall
            // of 1 returns here and 6 and 7 are not brought out again.
            if (!b || b->_pairDone) return;
            b->_pairDone = true;
            b->AppearMainPart(6);
            b->AppearMainPart(7);
        });
    for (auto [id, next] : {std::pair{6, 8}, std::pair{7, 9}, std::pair{8, 10}, std::pair{9, 11}})
        OnPartDeath(id, {next}, [self, next = next] {
            if (Boss9* b = self.Get()) b->AppearMainPart(next);
        });
    Promise({1, 2, 3, 4, 5});
    StartCoroutine(_AppearMainPart());
}

engine::Routine Boss9::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    // IsShoot stays off if the boss died during the wait.
    IsShoot = !IsDead;
    for (int id : {1, 2, 3, 4, 5})
        AppearMainPart(id);
}
