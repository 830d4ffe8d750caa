#pragma once
// The path object of a wave. Its child transforms, in depth-first order (inactive ones too),
// are the points the enemies' curve passes through; the flags say how they fly it.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

class WaveLine : public engine::Component {
    SKYVANE_COMPONENT(WaveLine)
public:
    std::string Description;                                // notes for whoever edits the stage
    bool Loop = false;                                      // after the end, keep circling the loop section
    bool RotationByPath = false;                            // the enemy turns to face its way
    bool IsBoss = false;                                    // the wave is a boss wave
    glm::vec4 PathColor{1.0f, 0.92f, 0.016f, 1.0f};         // how the path preview draws it
    std::vector<engine::Ref<engine::Transform>> PathPoints; // for the preview; the spawner uses the children

    // Every transform below this object, inactive ones included, depth first (this object excluded).
    std::vector<engine::Transform*> Points() const;
    // Their world positions.
    std::vector<glm::vec3> PointPositions() const;

    void Visit(engine::FieldVisitor& v) override;
};
