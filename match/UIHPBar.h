#pragma once
// The HUD's health and booster gauge: the health fill, one pip per booster level, the super
// aura's draining fill and the double-health mark of the HP booster.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class Image;
class GameObject;
} // namespace engine

class UIHPBar : public engine::Component {
    SKYVANE_COMPONENT(UIHPBar)
public:
    static constexpr float HP_FILL_TIME = 0.2f;
    static constexpr float BLINK_ALPHA = 0.2f;
    static constexpr float BLINK_TIME = 0.1f;
    static constexpr int BLINK_COUNT = 6;

    engine::Ref<engine::Image> ImageHp;
    std::vector<engine::Ref<engine::Image>> ImagePower; // the booster pips
    engine::Ref<engine::Image> ImageAura;
    engine::Ref<engine::GameObject> TextX2HP;

    // The health fill moves to percent / 100 over 0.2 s on unscaled time.
    void SetHPPercent(float percent);
    // Shows min(num, pips) pips; a pip that just appeared blinks.
    void SetBoostNum(int num);
    // The aura fill, full now, drains to 0 over `time` seconds.
    void SetAura(float time);

    int ShownPips() const;

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;
};
