#pragma once
// A boomerang: ahead for the first quarter of its life, then back the way it came.
#include "combat/Bullet.h"

class ReturnBullet : public Bullet {
    SKYVANE_COMPONENT(ReturnBullet)
public:
    glm::vec3 _dir{0.0f}; // not read

protected:
    void Move(float dt) override;
};
