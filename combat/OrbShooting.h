#pragma once
// Fires only on demand (the strike core's skill): a ring of 12 bullets from the emitter.
#include "combat/CharacterShooting.h"

class OrbShooting : public CharacterShooting {
    SKYVANE_COMPONENT(OrbShooting)
public:
    static constexpr int RING_BULLETS = 12;

    void Update() override {}
    void ActiveShoot() override;
};
