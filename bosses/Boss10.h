#pragma once
// The last stage boss, meant for stage 50. It holds fire for 6 s, then opens up with its heart
// (part 0, whose gun restarts) and three guns (parts 1 to 3). The first of its twin lances (parts 1
// and 2) to fall brings out parts 4 and 5 at once; its crown (part 3) brings out parts 6 and 7.
#include "bosses/Boss.h"

class Boss10 : public Boss {
    SKYVANE_COMPONENT(Boss10)
public:
    static constexpr float OPENING_TIME = 6.0f;

    void Start() override;

private:
    engine::Routine _AppearMainPart();
    bool _pairDone = false; // the first prong fell
};
