#pragma once
// A mini-boss of the waves: an armoured wedge. For its first 2 s it holds fire and its three
// guns (parts 1 to 3) are shielded; then they open fire and can be hit. Nothing is hidden.
#include "bosses/Boss.h"

class MiniBoss3 : public Boss {
    SKYVANE_COMPONENT(MiniBoss3)
public:
    static constexpr float OPENING_TIME = 2.0f;

    void Start() override;

private:
    engine::Routine _AppearMainPart();
};
