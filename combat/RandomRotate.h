#pragma once
// Swings its object about the screen axis to random angles in [From, To], one swing every
// `Speed` seconds, for ever (the wing ships sway this way).
#include "engine/Component.h"
#include "engine/Tween.h"

class RandomRotate : public engine::Component {
    SKYVANE_COMPONENT(RandomRotate)
public:
    float Speed = 0.5f; // seconds per swing
    float From = 0.0f;  // degrees
    float To = 0.0f;
    float TimeDelay = 0.0f; // before the first swing

    // One swing after `timeDelay` seconds; the next follows when it ends.
    void Rotate(float timeDelay);

    void Start() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    engine::Tween _tween;
};
