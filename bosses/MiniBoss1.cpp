/*
 * Grows its parts in two timed steps and hooks the guns of parts 3 and 4, so that each of their
 * shots starts the _Fire coroutine on the body's skeleton.
 */
#include "bosses/MiniBoss1.h"

#include "combat/CharacterShooting.h"
#include "combat/MainPart.h"
#include "combat/MatchContext.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"

SKYVANE_REGISTER_COMPONENT(MiniBoss1);

void MiniBoss1::Visit(engine::FieldVisitor& v) {
    Boss::Visit(v);
    v.Field("_fireName", _fireName);
    v.Field("_normalName", _normalName);
}

void MiniBoss1::Start() {
    Boss::Start();
    HidePartsFrom(1);
    Promise({1, 2, 3, 4});
    StartCoroutine(_AppearMainPart());
    engine::Ref<MiniBoss1> self(this);
    for (int id : {3, 4}) {
        MainPart* p = Part(id, "fire animation");
        ::CharacterShooting* gun = p ? p->CharacterShooting.Get() : nullptr;
        // A claw without a gun is skipped; it still grows, only without the animation.
        if (!gun) continue;
        gun->ShootCallBack = [self] {
            if (MiniBoss1* b = self.Get()) b->StartCoroutine(b->_Fire());
        };
    }
}

void MiniBoss1::Grow(int id) {
    MainPart* p = Part(id, "reveal");
    // A part that died before its turn is not brought back.
    if (!p || p->IsDead) return;
    p->gameObject().SetActive(true);
    ScaleMainPart(p->transform());
}

engine::Routine MiniBoss1::_AppearMainPart() {
    co_await engine::WaitForSeconds{CLAWS_TIME};
    Grow(3);
    Grow(4);
    co_await engine::WaitForSeconds{GUNS_TIME};
    Grow(1);
    Grow(2);
}

engine::Routine MiniBoss1::_Fire() {
    engine::SkeletonAnimation* body = SkeletonAnimation.Get();
    // If the body has no skeleton or the animation cannot be set, the routine ends here and the
    // current loop is left alone.
    if (!body || !body->SetAnimation(0, _fireName, false)) co_return;
    co_await engine::WaitForSeconds{body->AnimationDuration(_fireName)};
    MatchContext* match = MatchContext::Current();
    if (match && match->IsPlaying())
        if (engine::SkeletonAnimation* b = SkeletonAnimation.Get()) b->SetAnimation(0, _normalName, true);
}
