/*
 * Overrides only the movement step, passing dt to the inherited MoveForward.
 */
#pragma once
// Flies straight ahead.
#include "combat/Bullet.h"

class StraightBullet : public Bullet {
    SKYVANE_COMPONENT(StraightBullet)
protected:
    void Move(float dt) override { MoveForward(dt); }
};
