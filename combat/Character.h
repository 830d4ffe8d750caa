#pragma once
// A whole ship on the play field: the fighter, every enemy and boss. Its hit points are its
// own base plus those of its weapon parts; parts pass their damage on to it.
#include "combat/IngameObject.h"
#include "data/CharacterInfo.h"
#include "engine/AssetRef.h"

#include <vector>

class HPBar;
class MainPart;

class Character : public IngameObject {
    SKYVANE_COMPONENT(Character)
public:
    using IngameObject::OnHit;

    bool IsShoot = false;                                // weapons may fire
    engine::Ref<::HPBar> HpBar;                          // may be absent
    engine::AssetRef<engine::GameObject> DestructionVFX; // may be absent
    engine::AssetRef<engine::GameObject> ImpactEffect;   // may be absent
    ::CharacterInfo CharacterInfo;
    std::vector<engine::Ref<::MainPart>> MainParts; // authored order; dead entries test false
    bool IsAura = false;
    bool IsImmortal = false;
    int MaxBooster = 6;
    int CharacterLevel = 0;

    void Reset() override;
    // Ignored off screen, for 0 or less, while immortal, and unless the match is PLAYING (a
    // scene without a match controller is never playing).
    void OnHit(float damage, bool isImpact) override;
    float GetCurrentHpPercentage() override;

    virtual void SetLevel(int level);
    virtual void AddHp(float hp, bool showHpBar);
    virtual void CheckDie() {}
    // Damage passed on from one of the parts.
    virtual void TakeDamage2(float damage);
    virtual void DieByHit();
    virtual void Destruction();
    virtual int GetCurrentBooster();
    virtual void AddBooster(int amount);

    void SetCurrentBooster(int amount) { _currentBooster = amount; }
    void SubtractBooster(int amount);
    void AddPercentHp(float percent, bool showHpBar);
    int GetPreviousBooster() const { return _previousBooster; }
    // What the body deals when it rams the fighter.
    int ImpactDamage() const;

    void Visit(engine::FieldVisitor& v) override;

protected:
    void UpdateHpBar();

    int _currentBooster = 0;
    int _previousBooster = 0;
};
