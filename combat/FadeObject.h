#pragma once
// Fades its sprite (or, without one, its image) to FadeTo and back over Speed seconds, for ever.
#include "engine/Component.h"

class FadeObject : public engine::Component {
    SKYVANE_COMPONENT(FadeObject)
public:
    float Speed = 1;  // seconds each way
    float FadeTo = 0; // alpha

    void Start() override;
    void Visit(engine::FieldVisitor& v) override {
        v.Field("Speed", Speed);
        v.Field("FadeTo", FadeTo);
    }
};
