#pragma once
// Removes its object DestructionTime seconds after each time the object is enabled (explosions,
// hit sparks and other one-off effects).
#include "engine/Component.h"

class AutoDestroy : public engine::Component {
    SKYVANE_COMPONENT(AutoDestroy)
public:
    float DestructionTime = 1;

    void OnEnable() override;
    void Visit(engine::FieldVisitor& v) override { v.Field("DestructionTime", DestructionTime); }
};
