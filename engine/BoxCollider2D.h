#pragma once
// An axis-aligned rectangle in the object's local space, centred on Offset: turns and scales with the object.
#include "engine/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    SKYVANE_COMPONENT(BoxCollider2D)
public:
    glm::vec2 Size{1.0f, 1.0f};

    ShapeKind2D Shape() const override { return ShapeKind2D::Box; }
    void Visit(FieldVisitor& v) override {
        Collider2D::Visit(v);
        v.Field("Size", Size);
    }

protected:
    void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const override;
};

} // namespace engine
