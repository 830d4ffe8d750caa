#pragma once
// The fighter's magnet: a circle trigger (tag "Magnet") that draws coins and power-ups in.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class CircleCollider2D;
}

class Magnet : public engine::Component {
    SKYVANE_COMPONENT(Magnet)
public:
    engine::Ref<engine::CircleCollider2D> MagnetCollider; // looked up on creation

    void InitMagnetRange(float range);
    // The circle's radius as the template authors it, before the cards or the booster widen it.
    float BaseRange() const { return _baseRange; }

    void Awake() override;

private:
    float _baseRange = 0;
};
