/*
 * Flips the x of _target on a timer and turns towards it before each move. Awake saves the
 * authored point so that SetInfo can undo the flips of an earlier flight.
 */
#include "combat/SinBullet.h"
#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(SinBullet);

void SinBullet::SetInfo(MainPart* weaponParrent) {
    Bullet::SetInfo(weaponParrent);
    _timeAlive = 0;
    _target = _startTarget;
}

void SinBullet::Move(float dt) {
    _timeAlive += dt;
    if (_timeAlive > SWING_TIME) {
        _timeAlive = 0;
        // From (-8, -10) the aim goes to (8, -10) and back.
        _target.x = -_target.x;
    }
    TurnTowards(_target, _rotateSpeed, dt);
    MoveForward(dt);
}

void SinBullet::Visit(engine::FieldVisitor& v) {
    Bullet::Visit(v);
    v.Field("_rotateSpeed", _rotateSpeed);
    v.Field("_target", _target);
}

void SinBullet::Awake() {
    Bullet::Awake();
    _startTarget = _target;
}
