#pragma once
// Removes its object DestructionTime seconds (game time) after each time the object is enabled
// (explosions, hit sparks and other one-off effects). An effect that came from the pool goes
// back to it instead, so busy fights make no garbage.
#include "engine/Component.h"

class AutoDestroy : public engine::Component {
    SKYVANE_COMPONENT(AutoDestroy)
public:
    float DestructionTime = 1;

    void OnEnable() override { _elapsed = 0; }
    void Update() override;
    void Visit(engine::FieldVisitor& v) override { v.Field("DestructionTime", DestructionTime); }

private:
    float _elapsed = 0;
};
