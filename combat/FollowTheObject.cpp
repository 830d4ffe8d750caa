/*
 * Moves its object towards a target every frame, and leaves it where it is when the target is
 * absent.
 */
#include "combat/FollowTheObject.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <glm/common.hpp>

SKYVANE_REGISTER_COMPONENT(FollowTheObject);

void FollowTheObject::Update() {
    engine::Transform* target = Target.Get();
    if (!target) return;
    glm::vec3 to = target->Position();
    if (Smooth < 0.0f) {
        transform().SetPosition(to);
        return;
    }
    glm::vec3 p = transform().Position();
    // At Smooth 0.5 a gap of 4 shrinks to 2, then 1; z stays this object's own, unlike when
    // sticking.
    glm::vec2 xy = glm::mix(glm::vec2(p), glm::vec2(to), Smooth);
    transform().SetPosition({xy, p.z});
}

void FollowTheObject::Visit(engine::FieldVisitor& v) {
    v.Field("Smooth", Smooth);
    v.Field("Target", Target);
}
