#pragma once
// A short flash on the dialog layer when a power-up is taken: fades in to half, holds, fades
// out and removes itself while drifting up.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class Image;
}

class PowerUpEffect : public engine::Component {
    SKYVANE_COMPONENT(PowerUpEffect)
public:
    static constexpr float ABOVE = 0.5f; // world units above the given point
    static constexpr float RISE = 50.0f; // local units it drifts up
    engine::Ref<engine::Image> Image;

    // Starts the flash 0.5 above `position` (world).
    void Show(glm::vec3 position);

    void Awake() override;
    void Visit(engine::FieldVisitor& v) override;
};
