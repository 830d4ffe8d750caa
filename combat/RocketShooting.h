#pragma once
// A homing salvo: rockets leave each muzzle one by one, start turned away and curve onto their
// target (the fighter for an enemy's rockets, the weakest enemy for the player's).
#include "combat/CharacterShooting.h"

class RocketShooting : public CharacterShooting {
    SKYVANE_COMPONENT(RocketShooting)
public:
    engine::AssetRef<engine::GameObject> RocketBullet;        // a homing bullet template
    engine::AssetRef<engine::GameObject> RocketBulletAdvance; // wing ship 0 from level 10: splash rockets
    bool MainFighterTarget = false;                           // an enemy's rockets, aimed at the fighter
    bool BeginReverse = true;
    float DeltaDelayBullet = 0.1f;
    float RandomDelayBullet = 0.03f;
    float DelayGun = 0;

    // Random scatter of the launch point on each axis.
    static constexpr float LAUNCH_SCATTER = 0.2f;

    void MakeAShot(engine::Transform* gun, int indexGun) override;
    // The rocket template this emitter's volleys use now.
    const engine::GameObject* CurrentRocketTemplate() const;

    void Visit(engine::FieldVisitor& v) override;

protected:
    void FireShot(const DelayedShot& shot) override;
};
