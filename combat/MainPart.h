#pragma once
// A weapon-bearing part of any character. Its level formulas give every emitter and bullet
// its damage, bullet count, fire interval and bullet speed; an optional shield soaks hits
// before the part's own hit points.
#include "combat/CharacterPart.h"

namespace engine {
class SkeletonAnimation;
}
class CharacterShooting;

class MainPart : public CharacterPart {
    SKYVANE_COMPONENT(MainPart)
public:
    using CharacterPart::OnHit;

    engine::Ref<::CharacterShooting> CharacterShooting; // looked up among the children at Setup
    engine::Ref<engine::GameObject> ShieldPart;         // may be absent
    float ShieldAmount = 300;
    engine::Ref<engine::SkeletonAnimation> SkeletonAnimation; // may be absent

    void Setup(::Character* character) override;
    void OnHit(float damage, bool isImpact) override;

    float GetDamage();
    int GetBulletAmount();
    // Seconds between volleys.
    float GetFireRate();
    float GetButlletSpeed();

    float GetShieldAmount() const { return _shieldAmount; }

    void Visit(engine::FieldVisitor& v) override;

protected:
    float _shieldAmount = 0;
};
