#pragma once
// A separately destructible piece of a character (a boss gun, a wing ship, the power core).
// Its hit points are counted apart; the damage it takes is passed on to its character.
#include "combat/HitFlash.h"
#include "combat/IngameObject.h"
#include "data/PartInfo.h"
#include "engine/AssetRef.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}
class Character;
class HPBar;

class CharacterPart : public IngameObject {
    SKYVANE_COMPONENT(CharacterPart)
public:
    using IngameObject::OnHit;
    using CallBack = std::function<void()>;
    static constexpr float BOSS_PART_RUMBLE = 0.14f; // world units
    static constexpr float BOSS_PART_RUMBLE_TIME = 0.45f;

    engine::AssetRef<engine::GameObject> DestructionVFX; // may be absent
    engine::Ref<engine::GameObject> DeadBody;            // wreck, inactive while alive; may be absent
    engine::Ref<engine::GameObject> AliveBody;           // may be absent
    engine::Ref<::HPBar> HpBar;                          // may be absent
    CallBack DeadCallBack;                               // may be empty
    std::vector<engine::Ref<engine::Transform>> Guns;    // muzzle points
    int PartLevel = 0;
    int PartRank = 0;
    ::PartInfo PartInfo;
    bool IsPermanentHpBar = false;
    engine::Ref<::Character> Character; // set by Setup; may be absent

    void Reset() override;
    void OnHit(float damage, bool isImpact) override;
    float GetCurrentHpPercentage() override;

    virtual void Setup(::Character* character);
    virtual void Destruction();

    float GetMaxHP() const;

    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    ::HitFlash _hitFlash; // an enemy's part glows on each hit
};
