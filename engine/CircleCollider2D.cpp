/*
 * Places the circle in world space; the lengths of the mapped axes give the scales, whatever the
 * rotation.
 */
#include "engine/CircleCollider2D.h"

#include "engine/ComponentRegistry.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

SKYVANE_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const {
    out.SetCircle(toWorld.Apply(Offset), Radius * std::max(glm::length(toWorld.X), glm::length(toWorld.Y)));
}

} // namespace engine
