/*
 * Builds one endless tween sequence that carries a light along a list of points at constant speed.
 */
#include "ui/RoundImageEffect.h"

#include "engine/ComponentRegistry.h"
#include "engine/Tweens.h"

#include <glm/geometric.hpp>

SKYVANE_REGISTER_COMPONENT(RoundImageEffect);

void RoundImageEffect::Visit(engine::FieldVisitor& v) {
    v.Field("GoEffect", GoEffect);
    v.Field("Speed", Speed);
    v.Field("ListPoints", ListPoints);
}

void RoundImageEffect::Start() {
    BaseController::Start();
    engine::Transform* light = GoEffect.Get();
    // A Speed of zero or less would make the division below meaningless.
    if (!light || ListPoints.empty() || Speed <= 0.0f) return;
    engine::Transform* first = ListPoints[0].Get();
    if (!first) return;
    light->SetLocalPosition(first->LocalPosition());
    engine::Sequence path = engine::Tweens::NewSequence();
    glm::vec3 from = first->LocalPosition();
    for (size_t i = 1; i < ListPoints.size(); ++i) {
        engine::Transform* point = ListPoints[i].Get();
        if (!point) continue;
        const glm::vec3 to = point->LocalPosition();
        // Time is the flat distance over Speed, z left out: 600 units at 300 a second take 2 s.
        // Linear easing keeps the pace even across corners.
        path.Append(engine::Tweens::LocalMove(*light, to, glm::length(glm::vec2(to - from)) / Speed)
                        .SetEase(engine::Ease::Linear));
        // Moved on for a real point only, so a gap in the list is bridged by one straight leg.
        from = to;
    }
    path.SetLoops(-1).SetTarget(light->gameObject());
}
