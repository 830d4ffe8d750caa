#pragma once
// A circle around Offset. It stays round under uneven scale: the larger of the x and y scales sizes it.
#include "engine/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    SKYVANE_COMPONENT(CircleCollider2D)
public:
    float Radius = 0.5f;

    ShapeKind2D Shape() const override { return ShapeKind2D::Circle; }
    void Visit(FieldVisitor& v) override {
        Collider2D::Visit(v);
        v.Field("Radius", Radius);
    }

protected:
    void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const override;
};

} // namespace engine
