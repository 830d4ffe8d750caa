/*
 * Runs the fight as a chain of part deaths. Start hides the parts, starts the timed opening and
 * gives parts 1 to 8 a callback through Trigger. Each callback may start the reveal of the next
 * pair and then checks whether the whole lower deck is down, which starts AppearTop once.
 * _pairDone and _lifted are the latches that keep these steps from repeating.
 */
#include "bosses/Boss7.h"

#include "combat/FollowThePath.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

SKYVANE_REGISTER_COMPONENT(Boss7);

void Boss7::Visit(engine::FieldVisitor& v) {
    Boss::Visit(v);
    v.Field("GoBody", GoBody);
    v.Field("GoTop", GoTop);
    v.Field("SkeletonAnimationTop", SkeletonAnimationTop);
}

void Boss7::Start() {
    Boss::Start();
    IsShoot = false;
    HidePartsFrom(1);
    Promise({1, 2, 3, 4});
    StartCoroutine(_AppearMainPart());
    // Parts 1, 2, 7 and 8 reveal no pair, so they pass no method and a pair of -1. They still list
    // 9 and 10, since any of the eight may be the last to fall.
    Trigger(1, -1, nullptr, {9, 10});
    Trigger(2, -1, nullptr, {9, 10});
    Trigger(3, 0, &Boss7::_AppearOtherPart2, {5, 6, 9, 10});
    Trigger(4, 0, &Boss7::_AppearOtherPart2, {5, 6, 9, 10});
    Trigger(5, 1, &Boss7::_AppearOtherPart3, {7, 8, 9, 10});
    Trigger(6, 1, &Boss7::_AppearOtherPart3, {7, 8, 9, 10});
    Trigger(7, -1, nullptr, {9, 10});
    Trigger(8, -1, nullptr, {9, 10});
    if (!GoTop || !GoBody)
        engine::Log::Error("boss {}: no {} to lift off, the lift-off only reveals the top guns",
                           gameObject().Name, !GoTop ? "GoTop" : "GoBody");
}

void Boss7::Trigger(int id, int pair, engine::Routine (Boss7::*reveal)(),
                    std::initializer_list<int> reveals) {
    engine::Ref<Boss7> self(this);
    OnPartDeath(id, reveals, [self, pair, reveal] {
        Boss7* b = self.Get();
        if (!b) return;
        // `reveal` is tested first, so a pair of -1 is never used as an index. If part 4 falls
        // after part 3, it finds _pairDone[0] already set and starts nothing.
        if (reveal && !b->_pairDone[pair]) {
            b->_pairDone[pair] = true;
            b->StartCoroutine((b->*reveal)());
        }
        if (!b->_lifted && b->AllPartsDead({1, 2, 3, 4, 5, 6, 7, 8})) {
            b->_lifted = true;
            b->StartCoroutine(b->AppearTop());
        }
    });
}

engine::Routine Boss7::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    IsShoot = !IsDead;
    for (int id : {1, 2, 3, 4})
        AppearMainPart(id);
}

engine::Routine Boss7::_AppearOtherPart2() {
    co_await engine::WaitForSeconds{REVEAL_DELAY};
    AppearMainPart(5);
    AppearMainPart(6);
}

engine::Routine Boss7::_AppearOtherPart3() {
    co_await engine::WaitForSeconds{REVEAL_DELAY};
    AppearMainPart(7);
    AppearMainPart(8);
}

engine::Routine Boss7::AppearTop() {
    // Path following is off during the lift-off and comes back just before the top guns appear.
    if (FollowThePath* path = PathFollower()) path->SetEnabled(false);
    if (engine::SkeletonAnimation* body = SkeletonAnimation.Get()) body->TimeScale = 0.0f;
    if (engine::GameObject* top = GoTop.Get()) {
        engine::Ref<engine::Transform> t(&top->transform());
        // Rise and settle take 1 + 2 = 3 s, the same as the two waits below, so the guns come out
        // as the deck settles.
        engine::Tweens::LocalMoveY(top->transform(), TOP_RISE_Y, TOP_RISE_TIME).OnComplete([t] {
            if (engine::Transform* tt = t.Get())
                engine::Tweens::LocalMoveY(*tt, TOP_SETTLE_Y, TOP_SETTLE_TIME);
        });
    }
    co_await engine::WaitForSeconds{LIFT_FLY_TIME};
    if (engine::SkeletonAnimation* top = SkeletonAnimationTop.Get())
        top->SetAnimation(0, ANIMATION_FLYING, true);
    if (engine::GameObject* body = GoBody.Get()) {
        engine::Ref<engine::GameObject> dropped(body);
        // The drop starts 1 s in and lasts 5 s, so the lower deck is switched off about 3 s after
        // the top guns appear.
        engine::Tweens::LocalMoveY(body->transform(), BODY_DROP_Y, BODY_DROP_TIME).OnComplete([dropped] {
            if (engine::GameObject* o = dropped.Get()) o->SetActive(false);
        });
    }
    co_await engine::WaitForSeconds{LIFT_REVEAL_TIME};
    if (FollowThePath* path = PathFollower()) path->SetEnabled(true);
    AppearMainPart(9);
    AppearMainPart(10);
}
