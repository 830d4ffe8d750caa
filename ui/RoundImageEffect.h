#pragma once
// A light that runs around a frame: GoEffect moves from point to point of ListPoints at Speed
// units a second, and starts again from the first point, forever.
#include "app/BaseController.h"

#include <vector>

class RoundImageEffect : public BaseController {
    SKYVANE_COMPONENT(RoundImageEffect)
public:
    engine::Ref<engine::Transform> GoEffect;
    float Speed = 300.0f;
    std::vector<engine::Ref<engine::Transform>> ListPoints;
    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
};
