#pragma once
// The stage boss meant for stage 20. A sub-module (part 6) patrols below the hull along SubLine
// while the boss holds fire for 4 s with its nose (part 1) and the sub-module shielded. Then
// everything opens fire at once; when the sub-module falls, the two rear mortars (parts 4 and 5)
// grow out a second later.
//
// The sub-module is not pinned to a slot (the template names slots for parts 1 to 5 only): the
// patrol moves it. A SubLine of fewer than three waypoints is logged and there is no patrol.
#include "bosses/Boss.h"

class Boss4 : public Boss {
    SKYVANE_COMPONENT(Boss4)
public:
    static constexpr float OPENING_TIME = 4.0f;
    static constexpr float REVEAL_DELAY = 1.0f;
    static constexpr int SUB_PART = 6;

    std::vector<engine::Ref<engine::Transform>> SubLine; // waypoints of the sub-module, at least 3
    float _timeMove = 1.5f;                              // each move and each wait

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    engine::Routine _AppearMainPart();
    engine::Routine _AppearOtherPart();
    engine::Routine SubMove();
};
