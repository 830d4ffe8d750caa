#pragma once
// The boss of stage 10. It holds fire for 3 s while it settles, then opens up with its core
// (part 0) and front battery (part 1). When the battery falls the body shifts into "anim2" and a
// second later the spine cannon (part 2) grows out, a second after that the two wing pods (parts
// 3 and 4).
#include "bosses/Boss.h"

class Boss2 : public Boss {
    SKYVANE_COMPONENT(Boss2)
public:
    static constexpr float OPENING_TIME = 3.0f;
    static constexpr float REVEAL_DELAY = 1.0f;
    static constexpr const char* ANIMATION_SECOND = "anim2";

    void Start() override;

private:
    engine::Routine _AppearMainPart();
    engine::Routine _AppearOtherPart();
};
