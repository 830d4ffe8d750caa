#pragma once
// The magnet booster's pulsing rings: three rings fade in one after another, shrink to nothing
// and fade out, again and again while the object is active.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class SpriteRenderer;
}

class MagnetEffect : public engine::Component {
    SKYVANE_COMPONENT(MagnetEffect)
public:
    engine::Ref<engine::SpriteRenderer> SpriteRenderer1, SpriteRenderer2, SpriteRenderer3;

    // One pulse lasts this long before the next begins.
    float PulsePeriod() const { return _timeScale + 0.5f + 2.0f * _timefade; }

    void Start() override;
    void OnEnable() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    engine::Routine Run();
    void Pulse();
    void PulseRing(engine::SpriteRenderer* ring, float scale, float delay, float shrinkTime);

    float _timeScale = 1.0f;
    float _timefade = 0.2f;
    bool _started = false;
};
