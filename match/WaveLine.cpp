/*
 * Reads a wave's path from the object hierarchy: the transforms below this one, in depth-first
 * order, are its points. Points and PointPositions walk the tree anew on each call, so moved,
 * added or removed children show up at once.
 */
#include "match/WaveLine.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

SKYVANE_REGISTER_COMPONENT(WaveLine);

namespace {
void Collect(const engine::Transform& t, std::vector<engine::Transform*>& out) {
    for (engine::Transform* child : t.Children()) {
        // A parent goes in before its own children: with A holding A1, followed by B, the order is
        // A, A1, B. Reordering the children therefore changes the path.
        out.push_back(child);
        Collect(*child, out);
    }
}
} // namespace

std::vector<engine::Transform*> WaveLine::Points() const {
    std::vector<engine::Transform*> out;
    // The line's own transform isn't a point; a line without children gives an empty list.
    Collect(transform(), out);
    return out;
}

std::vector<glm::vec3> WaveLine::PointPositions() const {
    std::vector<glm::vec3> out;
    for (engine::Transform* t : Points())
        out.push_back(t->Position());
    return out;
}

void WaveLine::Visit(engine::FieldVisitor& v) {
    v.Field("Description", Description);
    v.Field("Loop", Loop);
    v.Field("RotationByPath", RotationByPath);
    v.Field("IsBoss", IsBoss);
    v.Field("PathColor", PathColor);
    v.Field("PathPoints", PathPoints);
}
