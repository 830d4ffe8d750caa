#pragma once
// Spins its object about the screen axis, Speed degrees per second.
#include "engine/Component.h"

class RotateObject : public engine::Component {
    SKYVANE_COMPONENT(RotateObject)
public:
    float Speed = 90;

    void Update() override;
    void Visit(engine::FieldVisitor& v) override { v.Field("Speed", Speed); }
};
