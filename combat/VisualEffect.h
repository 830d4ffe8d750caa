#pragma once
// An effect that removes itself destructionTime seconds after each time it is enabled.
#include "engine/Component.h"

class VisualEffect : public engine::Component {
    SKYVANE_COMPONENT(VisualEffect)
public:
    float destructionTime = 1;

    void OnEnable() override;
    void Visit(engine::FieldVisitor& v) override { v.Field("destructionTime", destructionTime); }
};
