#pragma once
// The small health bar drawn in the play field over a damaged ship: a sprite whose width
// follows the percentage. Hidden when created; each SetPercent shows it for 2 s.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class SpriteRenderer;
}

class HPBar : public engine::Component {
    SKYVANE_COMPONENT(HPBar)
public:
    // The fill; its x scale is the bar's width (the sprite's pivot sits at its left end).
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;

    void SetPercent(float percent);
    float Width() const;
    float MaxWidth() const { return _maxW; }

    void Visit(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Routine HideLater();

    float _maxW = 1;
    bool _measured = false;
};
