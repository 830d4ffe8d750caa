/*
 * Registers the box collider and builds its world shape from Offset and Size.
 */
#include "engine/BoxCollider2D.h"

#include "engine/ComponentRegistry.h"

namespace engine {

SKYVANE_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const {
    out.SetBox(toWorld, Offset, Size);
}

} // namespace engine
