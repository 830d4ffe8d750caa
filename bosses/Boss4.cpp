/*
 * Layers three coroutines on Boss's own start-up: a timed opening, an endless patrol of the
 * sub-module, and a delayed reveal that begins from the sub-module's death callback. The patrol
 * does not wait for the opening, so the sub-module is already moving while it is still shielded.
 */
#include "bosses/Boss4.h"

#include "combat/MainPart.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

SKYVANE_REGISTER_COMPONENT(Boss4);

void Boss4::Visit(engine::FieldVisitor& v) {
    Boss::Visit(v);
    v.Field("SubLine", SubLine);
    v.Field("_timeMove", _timeMove);
}

void Boss4::Start() {
    Boss::Start();
    IsShoot = false;
    StartCoroutine(_AppearMainPart());
    SetPartHittable(1, false);
    SetPartHittable(SUB_PART, false);
    HidePart(5);
    HidePart(4);
    // The callback keeps a Ref and resolves it when the part falls, so it does nothing if the boss
    // has gone by then.
    engine::Ref<Boss4> self(this);
    OnPartDeath(SUB_PART, {4, 5}, [self] {
        if (Boss4* b = self.Get()) b->StartCoroutine(b->_AppearOtherPart());
    });
    // The size test comes first and also guards the loop, so a short SubLine is never indexed past
    // its end.
    bool route = SubLine.size() >= 3;
    for (size_t i = 0; route && i < 3; ++i)
        route = SubLine[i].Get() != nullptr;
    if (route)
        StartCoroutine(SubMove());
    else
        engine::Log::Error("boss {}: SubLine needs three waypoints ({} given), the sub-module stays put",
                           gameObject().Name, SubLine.size());
}

engine::Routine Boss4::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    // A boss that died during the wait stays silent.
    IsShoot = !IsDead;
    SetPartHittable(1, true);
    SetPartHittable(SUB_PART, true);
    for (int id : {1, 2, 3, SUB_PART})
        ResetPartGun(id);
}

engine::Routine Boss4::_AppearOtherPart() {
    co_await engine::WaitForSeconds{REVEAL_DELAY};
    AppearMainPart(4);
    AppearMainPart(5);
}

engine::Routine Boss4::SubMove() {
    // There and back: 1, 2, 1, 0, and again.
    static constexpr int ROUTE[] = {1, 2, 1, 0};
    for (;;) {
        for (int waypoint : ROUTE) {
            MainPart* sub =
                SUB_PART < static_cast<int>(MainParts.size()) ? MainParts[SUB_PART].Get() : nullptr;
            engine::Transform* to = SubLine[waypoint].Get();
            // Part and waypoint are looked up again at each leg; once the sub-module is dead the
            // loop only waits.
            if (sub && !sub->IsDead && to)
                engine::Tweens::LocalMove(sub->transform(), to->LocalPosition(), _timeMove);
            // The wait matches the move's duration: at 1.5 s a leg, the four legs take 6 s.
            co_await engine::WaitForSeconds{_timeMove};
        }
    }
}
