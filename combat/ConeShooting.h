#pragma once
// A fan of bullets centred on each muzzle's direction, optionally in several waves, spread over
// time bullet by bullet, or as an arrowhead (the middle bullet first, the outer ones last).
#include "combat/CharacterShooting.h"

class ConeShooting : public CharacterShooting {
    SKYVANE_COMPONENT(ConeShooting)
public:
    bool IsDelay = true;
    bool IsRandomDelay = true;
    float Angle = 12;           // degrees between neighbours; narrowed for good by a crowded volley
    float MaxAngle = 180;       // the widest the whole fan may be
    bool IsRotateParent = true; // a recoil swing of the weapon part at every volley
    bool IsEnemyShooting = true;
    int NumWave = 1;
    float DelayWave = 0.1f;
    float DelayBullet = 0.04f;
    bool Flip = false;
    bool IsArrow = false;

    // The recoil swing: out to this angle and back, each way in RECOIL_TIME.
    static constexpr float RECOIL_ANGLE = 20.0f;
    static constexpr float RECOIL_TIME = 0.3f;
    // Largest random part of a bullet's delay with IsRandomDelay.
    static constexpr float RANDOM_DELAY = 0.15f;

    void OnStartShoot() override;
    void MakeAShot(engine::Transform* gun, int indexGun) override;

    // The angle of bullet i of n (without the muzzle's negative vertical scale).
    float BulletAngle(int i, int n, float gunAngle, bool flipped) const;
    // The delay of bullet i of n in wave j, with `randomPart` the drawn random delay.
    float BulletDelay(int i, int n, int j, float randomPart) const;

    void Visit(engine::FieldVisitor& v) override;

protected:
    void FireShot(const DelayedShot& shot) override;
};
