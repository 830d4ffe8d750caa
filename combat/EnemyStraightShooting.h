#pragma once
// An aimed stream: bullets one after another down the emitter's facing (an enemy turret turned
// towards the fighter), optionally scattered by a random angle.
#include "combat/CharacterShooting.h"

class EnemyStraightShooting : public CharacterShooting {
    SKYVANE_COMPONENT(EnemyStraightShooting)
public:
    float TimeDelay = 0.1f;
    bool RandomAngle = false;
    int MaxAngle = 30;      // width of the random scatter, degrees
    bool IsStraight = true; // keep the angle and place of the order; else take them when it fires

    void MakeAShot(engine::Transform* gun, int indexGun) override;

    // The stream's angle through `gun` now.
    float StreamAngle(const engine::Transform& gun) const;

    void Visit(engine::FieldVisitor& v) override;

protected:
    void FireShot(const DelayedShot& shot) override;
};
