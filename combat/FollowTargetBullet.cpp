/*
 * Steers a homing shot frame by frame: Move first turns it, then advances it along the new
 * heading. SetInfo readies it for a flight by clearing the target and rolling a fresh delay, so a
 * target has to be assigned after that call.
 */
#include "combat/FollowTargetBullet.h"

#include "combat/IngameObject.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

SKYVANE_REGISTER_COMPONENT(FollowTargetBullet);

namespace {
// Where a homing shot without a target heads: the top of the field.
constexpr glm::vec3 FIELD_TOP{0.0f, 10.0f, 0.0f};
} // namespace

bool FollowTargetBullet::IsTrackable(IngameObject* target) {
    // The null and dying checks come first because the later ones reach into the target's object.
    if (!target || target->IsDead || target->gameObject().IsDestroying()) return false;
    if (!target->gameObject().ActiveInHierarchy()) return false;
    engine::Collider2D* collider = target->Collider2D.Get();
    return collider && collider->IsActiveAndEnabled();
}

void FollowTargetBullet::SetInfo(MainPart* weaponParrent) {
    Bullet::SetInfo(weaponParrent);
    Target.Reset();
    _timeTracking = engine::Random::Range(0.0f, MAX_TRACKING_DELAY);
}

void FollowTargetBullet::Move(float dt) {
    // With a roll of 0.1 the shot flies straight until TimeLife reaches 0.1.
    if (TimeLife >= _timeTracking) {
        IngameObject* target = Target.Get();
        if (IsTrackable(target))
            TurnTowards(target->transform().Position(), _rotateSpeed, dt);
        else if (!IsDirection)
            TurnTowards(FIELD_TOP, _rotateSpeed, dt);
    }
    MoveForward(dt);
}

void FollowTargetBullet::Visit(engine::FieldVisitor& v) {
    Bullet::Visit(v);
    v.Field("IsDirection", IsDirection);
    v.Field("_rotateSpeed", _rotateSpeed);
}
