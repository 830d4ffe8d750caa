#pragma once
// Weaves: turns towards a point far below that swaps sides every half second.
#include "combat/Bullet.h"

class SinBullet : public Bullet {
    SKYVANE_COMPONENT(SinBullet)
public:
    static constexpr float SWING_TIME = 0.5f;

    void SetInfo(MainPart* weaponParrent) override;
    glm::vec3 TargetPoint() const { return _target; }
    void Awake() override;
    void Visit(engine::FieldVisitor& v) override;

protected:
    void Move(float dt) override;

private:
    float _rotateSpeed = 6;
    glm::vec3 _target{-8.0f, -10.0f, 0.0f};
    glm::vec3 _startTarget{-8.0f, -10.0f, 0.0f}; // the authored point, restored at set-up
    float _timeAlive = 0;
};
