/*
 * Eases the object towards the heading of a target held by Ref. SetTarget may supply one before
 * Start, which otherwise looks for the fighter at once; if the target is missing later, Update
 * searches again and does not turn the object meanwhile.
 */
#include "combat/RotateFollowTarget.h"

#include "combat/MainFighter.h"
#include "combat/Player.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

SKYVANE_REGISTER_COMPONENT(RotateFollowTarget);

float RotateFollowTarget::HeadingTowards(float fromX, float fromY, float toX, float toY) {
    // The down axis of an object turned by a (counter-clockwise) is (sin a, -cos a).
    float dx = toX - fromX, dy = toY - fromY;
    // A target straight below gives atan2(0, 1) = 0 degrees, one to the right 90 and one straight
    // above 180.
    return std::atan2(dx, -dy) * 180.0f / 3.14159265358979f;
}

void RotateFollowTarget::SetTarget(engine::Transform* target) {
    _target = target;
}

engine::Transform* RotateFollowTarget::Target() const {
    return _target.Get();
}

bool RotateFollowTarget::FindFighter() {
    ::Player* player = ::Player::Instance();
    ::MainFighter* fighter = player ? player->MainFighter.Get() : nullptr;
    if (!fighter) return false;
    _target = &fighter->transform();
    return true;
}

void RotateFollowTarget::Start() {
    if (!_target) FindFighter();
}

void RotateFollowTarget::Update() {
    engine::Transform* target = _target.Get();
    if (!target) {
        _time += engine::Time::deltaTime();
        if (_time >= 1.0f) {
            _time = 0.0f;
            FindFighter();
        }
        return;
    }
    glm::vec3 from = transform().Position();
    glm::vec3 to = target->Position();
    // At equal positions atan2 would still return an angle, and the object would turn for no
    // reason.
    if (from.x == to.x && from.y == to.y) return; // no heading to take
    float angle = HeadingTowards(from.x, from.y, to.x, to.y);
    glm::quat wanted = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f));
    // The share of the remaining turn taken this frame: speed 2 and a 0.02 s frame give 0.04. The
    // upper limit makes a frame longer than half a second stop on the heading instead of passing
    // it.
    float t = std::clamp(_rotateSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetRotation(glm::slerp(transform().Rotation(), wanted, t));
}

void RotateFollowTarget::Visit(engine::FieldVisitor& v) {
    v.Field("_rotateSpeed", _rotateSpeed);
}
