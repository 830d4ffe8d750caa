/*
 * Keeps one pool of hit points for a whole ship, and the booster level beside it. Reset sets up
 * the parts and fills the pool from the ship's base, its parts and, for the player's ship, its
 * bonuses. Damage then comes in through OnHit for direct hits or TakeDamage2 for what a part
 * passes on. Both paths end in DieByHit and Destruction, with IsDead keeping the death from
 * running twice.
 */
#include "combat/Character.h"

#include "combat/HPBar.h"
#include "combat/MainPart.h"
#include "combat/MatchContext.h"
#include "data/DataManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(Character);

void Character::Visit(engine::FieldVisitor& v) {
    IngameObject::Visit(v);
    v.Field("HpBar", HpBar);
    v.Field("DestructionVFX", DestructionVFX);
    v.Field("ImpactEffect", ImpactEffect);
    v.Field("CharacterInfo", CharacterInfo);
    v.Field("MainParts", MainParts);
    v.Field("IsImmortal", IsImmortal);
    v.Field("MaxBooster", MaxBooster);
    v.Field("CharacterLevel", CharacterLevel);
}

void Character::Reset() {
    IngameObject::Reset();
    for (auto& part : MainParts)
        if (part) part->Setup(this);
    // With Hp 100, IncreaseHp 20 and level 3 the base is 160; parts worth 40 make it 200. For a
    // SHIP, a 10 percent card total gives 220 and the HP booster 440, so both bonuses cover the
    // parts' share too.
    CurrentHearth = CharacterInfo.Hp + static_cast<float>(CharacterLevel * CharacterInfo.IncreaseHp);
    for (auto& part : MainParts)
        if (part) CurrentHearth += part->GetMaxHP();
    if (CharacterInfo.CharacterType == CharacterType::SHIP) {
        DataManager& data = DataManager::Instance();
        CurrentHearth += CurrentHearth * data.GetTotalBuffCard(CardType::HP_MAXIMIZED) / 100.0f;
        if (data.ListBoosters[static_cast<size_t>(BoosterType::HP)]) CurrentHearth *= 2;
    }
    IsShoot = true;
    // Taken after every bonus, so a fresh character stands at exactly 100 percent.
    MaxHearth = CurrentHearth;
}

void Character::OnHit(float damage, bool /*isImpact*/) {
    if (!IsInsideCamera() || damage <= 0 || IsImmortal) return;
    MatchContext* match = MatchContext::Current();
    if (!match || !match->IsPlaying()) return;
    CurrentHearth -= damage;
    if (CurrentHearth <= 0 && !IsDead) {
        CurrentHearth = 0;
        DieByHit();
    }
    UpdateHpBar();
}

float Character::GetCurrentHpPercentage() {
    // The maximum is 0 until Reset has run; this avoids dividing by it.
    if (MaxHearth == 0) return 100;
    return CurrentHearth * 100.0f / MaxHearth;
}

void Character::SetLevel(int level) {
    // Only stored here: hit points follow the new level at the next Reset.
    CharacterLevel = level;
}

void Character::AddHp(float hp, bool showHpBar) {
    CurrentHearth = std::min(CurrentHearth + hp, MaxHearth);
    if (showHpBar) UpdateHpBar();
}

// Asks for neither the view nor a running match, unlike OnHit; only immortality stops it.
void Character::TakeDamage2(float damage) {
    if (IsImmortal) return;
    CurrentHearth -= damage;
    // Pass-on damage ends the character at 0.1 already, not only at 0.
    if (CurrentHearth <= 0.1f && !IsDead) {
        CurrentHearth = 0;
        DieByHit();
    }
    UpdateHpBar();
}

void Character::DieByHit() {
    Destruction();
}

void Character::Destruction() {
    if (IsInsideCamera())
        if (const engine::GameObject* vfx = DestructionVFX.Get())
            engine::Instantiate(vfx, transform().Position(), glm::quat(1, 0, 0, 0));
    engine::Destroy(GetGameObject());
    IsDead = true;
    IsShoot = false;
}

int Character::GetCurrentBooster() {
    return _currentBooster;
}

// With MaxBooster 6, adding 3 at level 5 gives 6 and remembers 5. At 7 the current level stays,
// and a remembered 4 plus 1 becomes 5. At exactly 6 nothing changes.
void Character::AddBooster(int amount) {
    if (_currentBooster < MaxBooster) {
        _previousBooster = _currentBooster;
        _currentBooster = std::clamp(_currentBooster + amount, 0, MaxBooster);
    } else if (_currentBooster == MaxBooster + 1) {
        // Only set directly (the super state); the gain is kept for when it ends.
        _previousBooster = std::clamp(_previousBooster + amount, 0, MaxBooster);
    }
}

void Character::SubtractBooster(int amount) {
    if (_currentBooster > 0) _currentBooster = std::clamp(_currentBooster - amount, 0, MaxBooster);
}

void Character::AddPercentHp(float percent, bool showHpBar) {
    // A share of the maximum, not of what is left: 25 percent of 200 adds 50, up to the cap in
    // AddHp.
    AddHp(MaxHearth * percent / 100.0f, showHpBar);
}

int Character::ImpactDamage() const {
    int sum = 0;
    for (const auto& part : MainParts) {
        const MainPart* p = part.Get();
        if (!p) continue;
        // Each part is cut to a whole number before summing: 1.5 per level at level 3 plus 10 is
        // 14.5 and counts 14, so two such parts give 28, not 29.
        sum += static_cast<int>(p->PartInfo.IncreaseDamage * static_cast<float>(CharacterLevel) +
                                static_cast<float>(p->PartInfo.Damage));
    }
    return sum;
}

void Character::UpdateHpBar() {
    if (::HPBar* bar = HpBar.Get()) bar->SetPercent(GetCurrentHpPercentage());
}
