/*
 * Hides parts 5 and 6 and shields part 4, then undoes this in two coroutines, one timed from Start
 * and one started by the death of part 4.
 */
#include "bosses/Boss1.h"

#include "combat/MainPart.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

SKYVANE_REGISTER_COMPONENT(Boss1);

void Boss1::Start() {
    Boss::Start();
    HidePart(5);
    HidePart(6);
    SetPartHittable(4, false);
    StartCoroutine(_AppearMainPart());
    // The callback is stored on the part, so it holds a checked reference instead of a bare this
    // pointer.
    engine::Ref<Boss1> self(this);
    OnPartDeath(4, {5, 6}, [self] {
        if (Boss1* b = self.Get()) b->StartCoroutine(b->_AppearOtherPart());
    });
}

engine::Routine Boss1::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    ResetPartGun(2);
    ResetPartGun(3);
    SetPartHittable(4, true);
}

engine::Routine Boss1::_AppearOtherPart() {
    co_await engine::WaitForSeconds{REVEAL_DELAY};
    // Grown, restarted and shown, in that order (the grow-in starts from the hidden zero scale).
    for (int id : {5, 6}) {
        MainPart* p = Part(id, "reveal");
        if (!p || p->IsDead) continue;
        ScaleMainPart(p->transform());
        ResetPartGun(id);
        p->gameObject().SetActive(true);
    }
}
