#pragma once
// A fading strip behind a moving object (rocket smoke, comet tails): every frame the object's
// position is added at the head when it has moved MinVertexDistance, and points older than
// Time seconds (game time) fall off the tail. Drawn as a LineRenderer in world space from the
// head (StartWidth, StartColor) to the tail (EndWidth, EndColor). Enabling it starts a fresh
// trail.
#include "engine/LineRenderer.h"

#include <vector>

namespace engine {

class TrailRenderer : public LineRenderer {
    SKYVANE_COMPONENT(TrailRenderer)
public:
    float Time = 0.3f;               // seconds a point stays
    float MinVertexDistance = 0.05f; // world units between points
    void Visit(FieldVisitor& v) override;

    // Forgets every point.
    void Clear();
    int PointCount() const { return PositionCount(); }

    void OnEnable() override;
    void LateUpdate() override;

private:
    std::vector<double> _born; // game time of each point, head first
};

} // namespace engine
