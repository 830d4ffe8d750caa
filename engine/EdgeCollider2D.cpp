/*
 * Hands the collider's local points and offset to the world shape as edges.
 */
#include "engine/EdgeCollider2D.h"

#include "engine/ComponentRegistry.h"

namespace engine {

SKYVANE_REGISTER_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const {
    out.SetEdge(toWorld, Offset, Points);
}

} // namespace engine
