#pragma once
// The stage boss meant for stage 30. It holds fire for 3 s, then opens up with a ring of five guns
// (parts 1 to 5). When the fifth of them falls, whichever it is, the body goes into its "rage" a
// second later and a second after that six more guns grow out (parts 6 to 11).
#include "bosses/Boss.h"

class Boss6 : public Boss {
    SKYVANE_COMPONENT(Boss6)
public:
    static constexpr float OPENING_TIME = 3.0f;
    static constexpr float REVEAL_DELAY = 1.0f;
    static constexpr const char* ANIMATION_RAGE = "rage";

    void Start() override;

private:
    engine::Routine _AppearMainPart();
    engine::Routine _AppearOtherPart();
    bool _raging = false;
};
