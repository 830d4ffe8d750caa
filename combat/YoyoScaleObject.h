#pragma once
// Breathes: scales to ScaleTo (x and y) over TimeScale seconds and back, for ever.
#include "engine/Component.h"

class YoyoScaleObject : public engine::Component {
    SKYVANE_COMPONENT(YoyoScaleObject)
public:
    float TimeScale = 0.5f;
    float ScaleTo = 1.2f;

    void Start() override;
    void Visit(engine::FieldVisitor& v) override {
        v.Field("TimeScale", TimeScale);
        v.Field("ScaleTo", ScaleTo);
    }
};
