#pragma once
// An open chain of line segments through Points (local space, moved by Offset): fences and beams. Fewer than
// two points: it touches nothing.
#include "engine/Collider2D.h"

#include <vector>

namespace engine {

class EdgeCollider2D : public Collider2D {
    SKYVANE_COMPONENT(EdgeCollider2D)
public:
    std::vector<glm::vec2> Points{{-0.5f, 0.0f}, {0.5f, 0.0f}};

    ShapeKind2D Shape() const override { return ShapeKind2D::Edge; }
    void Visit(FieldVisitor& v) override {
        Collider2D::Visit(v);
        v.Field("Points", Points);
    }

protected:
    void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const override;
};

} // namespace engine
