#pragma once
// The stage boss meant for stage 25. It holds fire for 3 s, then opens up with its prow (part 1)
// and two wing batteries (parts 3 and 4). Each of those, when it falls, is replaced a second later
// by the gun behind it: the prow by the keel cannon (part 2), the right battery (4) by its rear
// launcher (part 6), the left battery (3) by its rear launcher (part 5).
#include "bosses/Boss.h"

class Boss5 : public Boss {
    SKYVANE_COMPONENT(Boss5)
public:
    static constexpr float OPENING_TIME = 3.0f;
    static constexpr float REVEAL_DELAY = 1.0f;

    void Start() override;

private:
    engine::Routine _AppearMainPart();
    // Reveals `id` after REVEAL_DELAY.
    engine::Routine _AppearOtherPart(int id);
    void Successor(int trigger, int next);
};
