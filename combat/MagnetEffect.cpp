/*
 * Runs a coroutine that restarts three ring tweens once per pulse while the object is active.
 * Start launches it the first time and OnEnable on later activations, with _started telling the
 * two apart.
 */
#include "combat/MagnetEffect.h"
#include "engine/ComponentRegistry.h"

#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tweens.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(MagnetEffect);

namespace {
// The lambdas hold the renderer by reference, so it has to live as long as the tween.
engine::Tween FadeSprite(engine::SpriteRenderer& s, float alpha, float seconds) {
    return engine::Tweens::To(
        s, [&s] { return s.Color.a; }, [&s](float a) { s.Color.a = a; }, alpha, seconds);
}
} // namespace

void MagnetEffect::Start() {
    _started = true;
    if (gameObject().ActiveInHierarchy()) StartCoroutine(Run());
}

void MagnetEffect::OnEnable() {
    // Shown again after being hidden (the booster's visual is switched on and off): pulse anew.
    if (_started) StartCoroutine(Run());
}

engine::Routine MagnetEffect::Run() {
    while (gameObject().ActiveInHierarchy()) {
        Pulse();
        // The floor keeps tiny or negative settings from restarting the pulse without a pause.
        co_await engine::WaitForSeconds{std::max(PulsePeriod(), 0.05f)};
    }
}

void MagnetEffect::Pulse() {
    // At the default times the rings take 1.6, 1.4 and 1.2 s, so all are done before the next
    // pulse at 1.9 s.
    PulseRing(SpriteRenderer1.Get(), 1.0f, 0.2f, _timeScale);
    PulseRing(SpriteRenderer2.Get(), 0.75f, 0.1f, _timeScale - 0.1f);
    PulseRing(SpriteRenderer3.Get(), 0.5f, 0.0f, _timeScale - 0.2f);
}

void MagnetEffect::PulseRing(engine::SpriteRenderer* ring, float scale, float delay, float shrinkTime) {
    if (!ring) return;
    // Fades target the renderer and scaling targets the transform, so both are cleared before the
    // reset; a leftover tween would overwrite the starting values.
    engine::Tweens::Kill(*ring);
    engine::Tweens::Kill(ring->transform());
    ring->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    ring->Color = {1.0f, 1.0f, 1.0f, 0.0f};
    engine::Transform& t = ring->transform();
    const float fade = _timefade;
    engine::Tweens::NewSequence()
        .AppendInterval(delay)
        .Append(FadeSprite(*ring, 1.0f, fade))
        .Append(engine::Tweens::Scale(t, glm::vec3(0.0f, 0.0f, 1.0f), std::max(shrinkTime, 0.0f)))
        .Append(FadeSprite(*ring, 0.0f, fade))
        .SetTarget(*ring);
}

void MagnetEffect::Visit(engine::FieldVisitor& v) {
    v.Field("SpriteRenderer1", SpriteRenderer1);
    v.Field("SpriteRenderer2", SpriteRenderer2);
    v.Field("SpriteRenderer3", SpriteRenderer3);
    v.Field("_timeScale", _timeScale);
    v.Field("_timefade", _timefade);
}
