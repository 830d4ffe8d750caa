/*
 * Opens with three promised parts and ties two later reveals to part deaths. The death of part 1
 * alone starts one coroutine, while parts 4 and 5 each check the other so that only the later
 * death starts the second. The revealed arms then swing on an endless tween.
 */
#include "bosses/Boss3.h"

#include "combat/MainPart.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

SKYVANE_REGISTER_COMPONENT(Boss3);

void Boss3::Start() {
    Boss::Start();
    IsShoot = false;
    HidePartsFrom(1);
    Promise({1, 4, 5});
    StartCoroutine(_AppearMainPart());
    engine::Ref<Boss3> self(this);
    OnPartDeath(1, {6, 7}, [self] {
        if (Boss3* b = self.Get()) b->StartCoroutine(b->_AppearOtherPart());
    });
    // Both of a pair: the second of the flank guns to fall opens the shoulders.
    OnPartDeath(4, {2, 3}, [self] {
        if (Boss3* b = self.Get(); b && b->IsPartDead(5)) b->StartCoroutine(b->_AppearOtherPart2());
    });
    // If part 5 falls first, part 4 is still alive and nothing happens; when part 4 falls later,
    // its own callback finds part 5 dead and starts the reveal.
    OnPartDeath(5, {2, 3}, [self] {
        if (Boss3* b = self.Get(); b && b->IsPartDead(4)) b->StartCoroutine(b->_AppearOtherPart2());
    });
}

engine::Routine Boss3::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    IsShoot = !IsDead;
    for (int id : {1, 4, 5})
        AppearMainPart(id);
}

engine::Routine Boss3::_AppearOtherPart() {
    co_await engine::WaitForSeconds{REVEAL_DELAY};
    AppearMainPart(6);
    AppearMainPart(7);
    // Opposite signs make the two arms swing as mirror images.
    Swing(6, -SWING_ANGLE);
    Swing(7, SWING_ANGLE);
}

engine::Routine Boss3::_AppearOtherPart2() {
    co_await engine::WaitForSeconds{REVEAL_DELAY};
    AppearMainPart(2);
    AppearMainPart(3);
}

void Boss3::Swing(int id, float angle) {
    MainPart* p = Part(id, "swing");
    if (!p || p->IsDead) return;
    // The swing turns AliveBody, leaving the part's own transform to the pinning and the grow-in.
    engine::GameObject* arm = p->AliveBody.Get();
    if (!arm) {
        engine::Log::Error("boss {}: part {} has no body to swing, it stays still", gameObject().Name, id);
        return;
    }
    engine::Transform& t = arm->transform();
    // One loop lasts 0.5 s out, 0.5 s back and 0.5 s of rest, 1.5 s in all, and -1 repeats it
    // without end.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::LocalRotate(t, angle, SWING_TIME))
        .Append(engine::Tweens::LocalRotate(t, 0.0f, SWING_TIME).SetEase(engine::Ease::OutBack))
        .AppendInterval(SWING_TIME)
        .SetLoops(-1)
        .SetTarget(*arm);
}
