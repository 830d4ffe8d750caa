#pragma once
// A radial burst (bullets leave outwards through each muzzle, one after another) or an orbit
// ring (NumBulletOrb bullets in a row along each of n evenly spaced directions).
#include "combat/CharacterShooting.h"

class SphereShooting : public CharacterShooting {
    SKYVANE_COMPONENT(SphereShooting)
public:
    bool RandomAngle = false;
    float TimeDelay = 0.1f;
    bool DelayFolowFirerate = false; // TimeDelay = a tenth of the fire interval
    bool IsStraight = true;          // a delayed bullet starts where its muzzle was when ordered
    float DeltaDegree = 0;
    bool IsOrb = false;
    int NumBulletOrb = 2;
    float DelayGun = 0;

    // Above this fire interval an enemy's quick burst sounds once per volley.
    static constexpr float SOUND_MIN_INTERVAL = 0.5f;

    void MakeAShot(engine::Transform* gun, int indexGun) override;

    // The outward angle through a muzzle at `offset` from the emitter (0 for a muzzle on it).
    static float RadialAngle(glm::vec2 offset);

    void Visit(engine::FieldVisitor& v) override;

protected:
    void FireShot(const DelayedShot& shot) override;
};
