/*
 * Keeps a chain of swings going: each tween's completion callback calls Rotate again with no
 * delay, so TimeDelay holds back only the first. OnDestroy kills the running tween and so ends the
 * chain.
 */
#include "combat/RandomRotate.h"

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(RandomRotate);

void RandomRotate::Start() {
    Rotate(TimeDelay);
}

void RandomRotate::Rotate(float timeDelay) {
    _tween.Kill();
    // The ends are sorted first, so From 15 and To -15 still draw an angle between -15 and 15.
    float angle = engine::Random::Range(std::min(From, To), std::max(From, To));
    engine::Ref<RandomRotate> self(this);
    _tween = engine::Tweens::Rotate(transform(), angle, Speed).SetDelay(timeDelay).OnComplete([self] {
        if (RandomRotate* r = self.Get()) r->Rotate(0.0f);
    });
}

void RandomRotate::OnDestroy() {
    _tween.Kill();
}

void RandomRotate::Visit(engine::FieldVisitor& v) {
    v.Field("Speed", Speed);
    v.Field("From", From);
    v.Field("To", To);
    v.Field("TimeDelay", TimeDelay);
}
