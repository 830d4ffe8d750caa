/*
 * Grows the guns out in timed steps and opens the rear pair through callbacks on the deaths of
 * parts 3 and 4.
 */
#include "bosses/MiniBoss2.h"

#include "engine/ComponentRegistry.h"

#include <utility>

SKYVANE_REGISTER_COMPONENT(MiniBoss2);

void MiniBoss2::Start() {
    Boss::Start();
    HidePartsFrom(1);
    Promise({1, 2, 3, 4});
    StartCoroutine(_AppearMainPart());
    engine::Ref<MiniBoss2> self(this);
    // Both of a pair: the second pod to fall opens the rear.
    for (auto [id, other] : {std::pair{3, 4}, std::pair{4, 3}})
        OnPartDeath(id, {5, 6}, [self, other = other] {
            // If 3 falls first, 4 still stands and nothing starts; when 4 falls, 3 is already dead
            // and the reveal begins.
            if (MiniBoss2* b = self.Get(); b && b->IsPartDead(other))
                b->StartCoroutine(b->_AppearOtherPart());
        });
}

engine::Routine MiniBoss2::_AppearMainPart() {
    co_await engine::WaitForSeconds{PODS_TIME};
    AppearMainPart(3);
    AppearMainPart(4);
    // Counted from the pods, so the guns come 2.5 s after the start.
    co_await engine::WaitForSeconds{GUNS_TIME};
    AppearMainPart(1);
    AppearMainPart(2);
}

engine::Routine MiniBoss2::_AppearOtherPart() {
    co_await engine::WaitForSeconds{REVEAL_DELAY};
    AppearMainPart(5);
    AppearMainPart(6);
}
