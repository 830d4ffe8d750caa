#pragma once
// The scripted boss of the first-start tutorial. It holds fire for 3 s, then opens up with its
// front guns (parts 1, 4 and 5); 11 s later its great beam (LaserRenderer) lights up and a second
// after that it strikes the fighter down (1000 damage) while the game runs at 0.3 for half a
// second of game time. On real time, 8 s after it arrives the pilot warns of the danger in the
// speech bubble, which goes again 5 s later however slow the game runs.
#include "bosses/Boss.h"

class Boss3Stage0 : public Boss {
    SKYVANE_COMPONENT(Boss3Stage0)
public:
    static constexpr float OPENING_TIME = 3.0f;
    static constexpr float LASER_TIME = 11.0f;
    static constexpr float STRIKE_TIME = 1.0f;
    static constexpr float STRIKE_DAMAGE = 1000.0f;
    static constexpr float STRIKE_TIME_SCALE = 0.3f;
    static constexpr float STRIKE_SLOW_TIME = 0.5f;
    static constexpr float TALK_TIME = 8.0f;
    static constexpr float TALK_SHOWN = 5.0f;

    engine::Ref<engine::GameObject> LaserRenderer; // the beam shown for the strike

    void Start() override;
    void LateUpdate() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    // Puts the beam's far end on the fighter.
    void AimLaser();
    engine::Routine _AppearMainPart();
    engine::Routine _Talk();
};
