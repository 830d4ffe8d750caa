#pragma once
// An enemy's shot flying straight ahead.
#include "combat/Bullet.h"

class EnemyStraightBullet : public Bullet {
    SKYVANE_COMPONENT(EnemyStraightBullet)
protected:
    void Move(float dt) override { MoveForward(dt); }
};
