#include "combat/MyShaker.h"

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <cmath>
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

void MyShaker::Rumble(float force, float duration) {
    if (!_started) Start();
    if (!(duration > 0.0f) || !(force > 0.0f)) return;
    StartCoroutine(_Rumble(force, duration));
}

engine::Routine MyShaker::_Rumble(float force, float duration) {
    // Two sines of unrelated frequencies: it wanders in both directions without repeating
    // visibly within a shake. The offset is only there while the frame is drawn: taken off at
    // the end of the frame, so the fighter's steering and every on-screen test see the camera
    // at rest and the match plays as it would without the rumble. It starts in the routines'
    // turn of the next frame, after this frame's easing back to rest (Update).
    co_await engine::NextFrame{};
    for (float t = 0.0f; t < duration; t += engine::Time::unscaledDeltaTime()) {
        const float f = force * (1.0f - t / duration);
        const glm::vec3 offset(f * std::sin(t * 83.0f), f * std::cos(t * 67.0f), 0.0f);
        transform().SetLocalPosition(transform().LocalPosition() + offset);
        co_await engine::EndOfFrame{};
        transform().SetLocalPosition(transform().LocalPosition() - offset);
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
