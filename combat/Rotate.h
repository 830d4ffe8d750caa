#pragma once
// Turns its object about the vertical axis, 100 degrees per second (a coin seen edge-on).
#include "engine/Component.h"

#include <glm/vec3.hpp>

class Rotate : public engine::Component {
    SKYVANE_COMPONENT(Rotate)
public:
    static constexpr float DEGREES_PER_SECOND = 100.0f;

    void Start() override;
    void Update() override;

private:
    glm::vec3 angle{0.0f};
};
