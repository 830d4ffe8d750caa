#pragma once
// A chevron: bullet angles step out to one side up to the middle bullet, then back, each bullet
// a little later than the one before.
#include "combat/CharacterShooting.h"

class SubConeShooting : public CharacterShooting {
    SKYVANE_COMPONENT(SubConeShooting)
public:
    bool IsDelay = true; // authored, not read
    float Angle = 12;
    bool IsEnemyShooting = true;
    int NumWave = 1;
    float DelayWave = 0.1f;
    float DelayBullet = 0.04f;
    bool Flip = false;

    void MakeAShot(engine::Transform* gun, int indexGun) override;

    void Visit(engine::FieldVisitor& v) override;

protected:
    void FireShot(const DelayedShot& shot) override;
};
