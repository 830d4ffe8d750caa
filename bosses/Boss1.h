#pragma once
// The boss of stage 5. Its guns fire from the first frame; the heavy centre gun (part 4) is
// shielded for the opening 4 s, after which the side guns (parts 2 and 3) restart together with
// it. When part 4 falls, the two hidden rear launchers (parts 5 and 6) grow out a second later.
#include "bosses/Boss.h"

class Boss1 : public Boss {
    SKYVANE_COMPONENT(Boss1)
public:
    static constexpr float OPENING_TIME = 4.0f;
    static constexpr float REVEAL_DELAY = 1.0f;

    void Start() override;

private:
    engine::Routine _AppearMainPart();
    engine::Routine _AppearOtherPart();
};
