#include "engine/TrailRenderer.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <glm/geometric.hpp>

namespace engine {

SKYVANE_REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::Visit(FieldVisitor& v) {
    LineRenderer::Visit(v);
    v.Field("Time", Time);
    v.Field("MinVertexDistance", MinVertexDistance);
}

void TrailRenderer::Clear() {
    Positions.clear();
    _born.clear();
}

void TrailRenderer::OnEnable() {
    UseWorldSpace = true;
    Clear();
}

void TrailRenderer::LateUpdate() {
    const double now = engine::Time::time();
    const glm::vec3 head = transform().Position();
    // Points are kept head first; the oldest sit at the end.
    while (!_born.empty() && now - _born.back() > Time) {
        _born.pop_back();
        Positions.pop_back();
    }
    // Point 0 is the live head; a new point is laid once the head is far enough from point 1.
    if (Positions.size() < 2 || glm::length(glm::vec2(head - Positions[1])) >= MinVertexDistance) {
        Positions.insert(Positions.begin(), head);
        _born.insert(_born.begin(), now);
    } else {
        Positions.front() = head;
        _born.front() = now;
    }
}

} // namespace engine
