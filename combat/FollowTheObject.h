#pragma once
// Trails a target: covers `Smooth` of the remaining 2D way each frame, or sticks to it with a
// negative `Smooth`. The wing ships, the core and the magnet field follow the fighter this way.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

class FollowTheObject : public engine::Component {
    SKYVANE_COMPONENT(FollowTheObject)
public:
    float Smooth = 0.5f;
    engine::Ref<engine::Transform> Target; // may be absent

    void Update() override;
    void Visit(engine::FieldVisitor& v) override;
};
