#include "match/WaveLine.h"
#include "engine/Content.h"

#include "engine/Transform.h"

SKYVANE_REGISTER_COMPONENT(WaveLine);

std::vector<engine::Transform*> WaveLine::Points() const {
    return {};
}
std::vector<glm::vec3> WaveLine::PointPositions() const {
    return {};
}
void WaveLine::Visit(engine::FieldVisitor& v) {
    v.Field("Description", Description);
    v.Field("Loop", Loop);
    v.Field("RotationByPath", RotationByPath);
    v.Field("IsBoss", IsBoss);
    v.Field("PathColor", PathColor);
    v.Field("PathPoints", PathPoints);
}
