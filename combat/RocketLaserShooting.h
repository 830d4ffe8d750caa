#pragma once
// A rocket battery with a laser sight: each volley shows the sight, and a second later the
// launcher kicks and fires its rockets one by one outward through the muzzles, each on the
// heading fixed when the aim ended; the sight goes with the last rocket.
#include "combat/CharacterShooting.h"

#include <glm/vec2.hpp>
#include <limits>

class RocketLaserShooting : public CharacterShooting {
    SKYVANE_COMPONENT(RocketLaserShooting)
public:
    static constexpr float AIM_TIME = 1.0f;   // the sight shows this long before the first rocket
    static constexpr float KICK = 0.15f;      // the launcher jumps this far up ...
    static constexpr float KICK_TIME = 0.05f; // ... in this time, and back in as long

    engine::Ref<engine::GameObject> Gun;   // the launcher
    engine::Ref<engine::GameObject> Laser; // the sight
    float DelayBullet = 0.1f;
    glm::vec2 OrigilGunPos{0.0f}; // the launcher's resting local position

    void Setup(MainPart* weaponParent, Character* characterParent) override;
    void MakeAShot(engine::Transform* gun, int indexGun) override;
    void Update() override;

    // The outward heading through a muzzle at `offset` from the emitter.
    static float OutwardAngle(glm::vec2 offset);

    void Visit(engine::FieldVisitor& v) override;

protected:
    void FireShot(const DelayedShot& shot) override;

private:
    // A queued rocket whose heading is worked out when the aim ends.
    static constexpr float NOT_AIMED = std::numeric_limits<float>::quiet_NaN();
    double _kickAt = -1; // when the running kick started; -1: at rest
};
