#pragma once
// The power core that follows the fighter: an active skill behind the HUD button and, from
// level 10, a passive ability. Id: 0 regeneration, 1 strike, 2 shield, 3 armour.
#include "combat/MainPart.h"

namespace engine {
class TextRenderer;
}

class PowerCore : public MainPart {
    SKYVANE_COMPONENT(PowerCore)
public:
    engine::AssetRef<engine::GameObject> EffectBuff; // may be absent
    engine::Ref<engine::GameObject> Shield;          // the core's shield visual; may be absent
    engine::Ref<engine::TextRenderer> TextPerCent;   // may be absent
    int Id = 0;

    void ActiveSkill();
    void Shoot();
    void ActiveShield();
    void Regen();
    void Regen2();

    // Points taken off every hit on the fighter (the armour core only).
    float BlockDamage() const;
    float Value1() const;
    float Value2() const;
    float Value3() const;

    float CooldownTime() const { return _cooldownTime; }
    float BlockTime() const { return _blockTime; }

    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void SetPerCentText(const std::string& text);

    float _cooldownTime = 0;
    float _blockTime = 0;
    float _1Second = 0;
};
