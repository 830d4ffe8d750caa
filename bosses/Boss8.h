#pragma once
// The stage boss meant for stage 40. It holds fire for 5 s, then opens up with six guns (parts 1 to
// 6) and a second later with the first of its chain (part 7). The chain comes one gun at a time:
// each of parts 7, 8 and 9 brings out the next as it falls, and the last of the chain (part 10)
// brings out the final three (parts 11 to 13).
#include "bosses/Boss.h"

class Boss8 : public Boss {
    SKYVANE_COMPONENT(Boss8)
public:
    static constexpr float OPENING_TIME = 5.0f;
    static constexpr float CHAIN_DELAY = 1.0f;

    void Start() override;

private:
    engine::Routine _AppearMainPart();
};
