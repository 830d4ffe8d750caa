#pragma once
// The stage boss meant for stage 45. It holds fire for a long 8 s, then opens up with five guns
// (parts 1 to 5). The first of its two prongs (parts 1 and 2) to fall brings out parts 6 and 7 at
// once; from there two chains grow: 6 brings out 8 and 8 brings out 10, 7 brings out 9 and 9 brings
// out 11.
#include "bosses/Boss.h"

class Boss9 : public Boss {
    SKYVANE_COMPONENT(Boss9)
public:
    static constexpr float OPENING_TIME = 8.0f;

    void Start() override;

private:
    engine::Routine _AppearMainPart();
    bool _pairDone = false; // the first prong fell
};
