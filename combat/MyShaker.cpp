/*
 * Jitters an object around the local position stored at Start. Each Shake runs its own coroutine
 * that adds random offsets, and Update pulls the object back towards rest, which keeps those
 * offsets from piling up.
 */
#include "combat/MyShaker.h"

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <glm/common.hpp>

SKYVANE_REGISTER_COMPONENT(MyShaker);

void MyShaker::Start() {
    _startPosition = transform().LocalPosition();
    _started = true;
}

void MyShaker::Shake(const Parameters& parameters) {
    Shake(parameters.Force, parameters.Duration, parameters.Damper);
}

void MyShaker::Shake(float force, float duration, float damper) {
    // A shake asked for before the first frame must not take a jittered rest position.
    if (!_started) Start();
    StartCoroutine(_Shake(force, duration, damper));
}

engine::Routine MyShaker::_Shake(float force, float duration, float damper) {
    float elapsed = 0.0f;
    float f = force;
    // A duration of 0 still gives one jitter, as the test is inclusive.
    while (elapsed <= duration) {
        glm::vec3 p = transform().LocalPosition();
        p.x += engine::Random::Range(-f, f);
        p.y += engine::Random::Range(-f, f);
        transform().SetLocalPosition(p);
        f *= damper;
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

void MyShaker::Update() {
    if (!_started) return;
    // At speed 8 a 0.05 s frame covers 40% of the way; the clamp stops long frames from
    // overshooting rest.
    float t = glm::clamp(engine::Time::deltaTime() * ReturnToNormalSpeed, 0.0f, 1.0f);
    transform().SetLocalPosition(glm::mix(transform().LocalPosition(), _startPosition, t));
}
