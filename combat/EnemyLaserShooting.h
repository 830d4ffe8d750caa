#pragma once
// An enemy gun made of lasers: the last second before each volley they show their faint
// warning, and the volley fires them all (with one laser sound). It makes no bullets.
#include "combat/CharacterShooting.h"

#include <vector>

class EnemyLaser;

class EnemyLaserShooting : public CharacterShooting {
    SKYVANE_COMPONENT(EnemyLaserShooting)
public:
    std::vector<engine::Ref<EnemyLaser>> EnemyLasers;

    void OnPrepare() override;
    void OnStartShoot() override;
    void Visit(engine::FieldVisitor& v) override;
};
