#pragma once
// A homing shot: after a short random moment it turns towards its target while the target lives
// and has an enabled collider; without one it flies on (IsDirection) or heads for the top of the
// field.
#include "combat/Bullet.h"

class IngameObject;

class FollowTargetBullet : public Bullet {
    SKYVANE_COMPONENT(FollowTargetBullet)
public:
    static constexpr float MAX_TRACKING_DELAY = 0.15f;

    engine::Ref<IngameObject> Target;
    bool IsDirection = false;

    // Also forgets the last target (a reused bullet must not chase its old one).
    void SetInfo(MainPart* weaponParrent) override;
    float TimeTracking() const { return _timeTracking; }
    void Visit(engine::FieldVisitor& v) override;

    // The target can be chased: alive, active, with an enabled collider.
    static bool IsTrackable(IngameObject* target);

protected:
    void Move(float dt) override;

    glm::vec3 _dir{0.0f};
    float _rotateSpeed = 20;
    float _timeTracking = 0;
};
