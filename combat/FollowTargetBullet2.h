#pragma once
// A homing shot that only steers for a while: from a random 0.15..0.3 s up to TimeFollow, then
// flies on straight.
#include "combat/Bullet.h"

class IngameObject;

class FollowTargetBullet2 : public Bullet {
    SKYVANE_COMPONENT(FollowTargetBullet2)
public:
    static constexpr float MIN_TRACKING_DELAY = 0.15f;
    static constexpr float MAX_TRACKING_DELAY = 0.3f;

    engine::Ref<IngameObject> Target;
    float TimeFollow = 1.4f;

    void SetInfo(MainPart* weaponParrent) override;
    float TimeTracking() const { return _timeTracking; }
    void Visit(engine::FieldVisitor& v) override;

protected:
    void Move(float dt) override;

private:
    glm::vec3 _dir{0.0f};
    float _rotateSpeed = 20;
    float _timeTracking = 0;
};
