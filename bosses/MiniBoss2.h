#pragma once
// A mini-boss of the waves: a twin-pod carrier. Its pods (parts 3 and 4) grow out after 2 s, its
// bow guns (parts 1 and 2) half a second later; when the second pod falls, whichever it is, two
// rear turrets (parts 5 and 6) grow out a second after. It fires from the first frame.
#include "bosses/Boss.h"

class MiniBoss2 : public Boss {
    SKYVANE_COMPONENT(MiniBoss2)
public:
    static constexpr float PODS_TIME = 2.0f;
    static constexpr float GUNS_TIME = 0.5f;
    static constexpr float REVEAL_DELAY = 1.0f;

    void Start() override;

private:
    engine::Routine _AppearMainPart();
    engine::Routine _AppearOtherPart();
};
