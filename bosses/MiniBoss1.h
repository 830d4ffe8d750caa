#pragma once
// A mini-boss of the waves: a crab-like gunship. Its claws (parts 3 and 4) grow out after 2 s,
// its shoulder guns (parts 1 and 2) half a second later; the guns keep their own timers. Each
// volley of a claw plays the body's "fire" animation once, after which it goes back to its
// "taunt" loop, as long as the match is still being played.
#include "bosses/Boss.h"

#include <string>

class MiniBoss1 : public Boss {
    SKYVANE_COMPONENT(MiniBoss1)
public:
    static constexpr float CLAWS_TIME = 2.0f;
    static constexpr float GUNS_TIME = 0.5f;

    std::string _fireName = "fire";    // played once when a claw fires
    std::string _normalName = "taunt"; // returned to, looping

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Routine _Fire();

private:
    engine::Routine _AppearMainPart();
    void Grow(int id);
};
