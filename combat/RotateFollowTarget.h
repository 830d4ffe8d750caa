#pragma once
// Turns its object so that its down axis points at a target (the fighter by default), easing
// round at `_rotateSpeed` per second. Without a target it looks for the fighter once a second.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

class RotateFollowTarget : public engine::Component {
    SKYVANE_COMPONENT(RotateFollowTarget)
public:
    void SetTarget(engine::Transform* target);
    engine::Transform* Target() const;

    // The screen angle (degrees) at which the down axis of an object at `from` points at `to`.
    static float HeadingTowards(float fromX, float fromY, float toX, float toY);

    void Start() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    bool FindFighter();

    engine::Ref<engine::Transform> _target;
    float _rotateSpeed = 2.0f;
    float _time = 0.0f; // since the last search
};
