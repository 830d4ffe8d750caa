#pragma once
// A row: every bullet at once, side by side, pointing up, the middle ones a little ahead.
#include "combat/CharacterShooting.h"

class StraightShooting : public CharacterShooting {
    SKYVANE_COMPONENT(StraightShooting)
public:
    static constexpr float SPACING = 0.23f;
    static constexpr float MAX_WIDTH = 1.5f;
    static constexpr float BOW = 0.6f; // how far the middle of the row is ahead

    void MakeAShot(engine::Transform* gun, int indexGun) override;

    // Offset of bullet i of n from the muzzle.
    static glm::vec2 RowOffset(int i, int n);
};
