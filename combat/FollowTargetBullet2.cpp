/*
 * A homing shot that steers only inside a window of its life and otherwise just moves forward.
 * SetInfo drops the old target and rolls the window's start.
 */
#include "combat/FollowTargetBullet2.h"

#include "combat/FollowTargetBullet.h"
#include "combat/IngameObject.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

SKYVANE_REGISTER_COMPONENT(FollowTargetBullet2);

void FollowTargetBullet2::SetInfo(MainPart* weaponParrent) {
    Bullet::SetInfo(weaponParrent);
    Target.Reset();
    _timeTracking = engine::Random::Range(MIN_TRACKING_DELAY, MAX_TRACKING_DELAY);
}

void FollowTargetBullet2::Move(float dt) {
    IngameObject* target = Target.Get();
    // A roll of 0.2 with TimeFollow 1.4 steers from 0.2 up to, not including, 1.4.
    if (TimeLife >= _timeTracking && TimeLife < TimeFollow && FollowTargetBullet::IsTrackable(target))
        TurnTowards(target->transform().Position(), _rotateSpeed, dt);
    MoveForward(dt);
}

void FollowTargetBullet2::Visit(engine::FieldVisitor& v) {
    Bullet::Visit(v);
    v.Field("TimeFollow", TimeFollow);
    v.Field("_rotateSpeed", _rotateSpeed);
}
