#pragma once
// The stage boss meant for stage 15. It holds fire for 3 s, then opens up with its nose gun (part
// 1) and two flank guns (parts 4 and 5). When the nose gun falls, two swinging scythe arms (parts 6
// and 7) grow out a second later; when both flank guns are down, the shoulder cannons (parts 2 and
// 3).
#include "bosses/Boss.h"

class Boss3 : public Boss {
    SKYVANE_COMPONENT(Boss3)
public:
    static constexpr float OPENING_TIME = 3.0f;
    static constexpr float REVEAL_DELAY = 1.0f;
    // One swing of an arm: out to SWING_ANGLE, back with an overshoot, a rest.
    static constexpr float SWING_ANGLE = 30.0f;
    static constexpr float SWING_TIME = 0.5f;

    void Start() override;

private:
    engine::Routine _AppearMainPart();
    engine::Routine _AppearOtherPart();  // parts 6 and 7, swinging
    engine::Routine _AppearOtherPart2(); // parts 2 and 3
    void Swing(int id, float angle);
};
