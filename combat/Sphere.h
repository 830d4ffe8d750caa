#pragma once
// An enemy whose first weapon part spins, SpeedRotate degrees per second.
#include "combat/Enemy.h"

class Sphere : public Enemy {
    SKYVANE_COMPONENT(Sphere)
public:
    float SpeedRotate = 10;

    void Update() override;
    void Visit(engine::FieldVisitor& v) override;
};
