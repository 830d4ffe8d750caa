/*
 * Turns PartInfo, the part's level and the state of its owner into the numbers a weapon fires
 * with: damage, bullet count, seconds between shots and bullet speed. They are worked out anew on
 * each call, so an emitter such as LightningShooting, which asks at every volley, follows booster
 * and aura changes without being told. Setup fills the shield and hands the part to its emitter;
 * OnHit spends the shield before the part itself is hurt.
 */
#include "combat/MainPart.h"

#include "combat/Character.h"
#include "combat/CharacterShooting.h"
#include "combat/Player.h"
#include "combat/WeaponMainPlayer.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(MainPart);

namespace {
// Saved rank of the piece the player flies now (the group's choice, else the rules
// service's selection); 0 when the save has no such record.
struct FlownRanks {
    int Ship = 0, Tiny = 0, Core = 0;
};
FlownRanks CurrentRanks() {
    const Player* player = Player::Instance();
    const DataManager& data = DataManager::Instance();
    const int ship = player ? player->CurrentShip : data.CurrentShip;
    const int tiny = player ? player->CurrentTinyShip : data.CurrentTinyShip;
    const int core = player ? player->CurrentPowerCore : data.CurrentPowerCore;
    const Profile& profile = Preference::Instance().DataGame.PlayerProfile;
    FlownRanks r;
    if (const Part* p = profile.GetShipInfo(ship)) r.Ship = p->Rank;
    if (const Part* p = profile.GetTinyInfo(tiny)) r.Tiny = p->Rank;
    if (const Part* p = profile.GetPowerCoreInfo(core)) r.Core = p->Rank;
    return r;
}

bool IsPlayerShip(const Character* owner) {
    return owner && owner->CharacterInfo.CharacterType == CharacterType::SHIP;
}
} // namespace

void MainPart::Visit(engine::FieldVisitor& v) {
    CharacterPart::Visit(v);
    v.Field("ShieldPart", ShieldPart);
    v.Field("ShieldAmount", ShieldAmount);
    v.Field("SkeletonAnimation", SkeletonAnimation);
}

void MainPart::Setup(::Character* character) {
    CharacterPart::Setup(character);
    // The shield gains a fifth of the health added by levels: level 10 with an IncreaseHp of 20
    // adds 40. It is worked out once here, so a level set later does not change it.
    _shieldAmount = ShieldAmount + static_cast<float>((PartLevel * PartInfo.IncreaseHp) / 5);
    // The emitter may sit on a gun that is hidden until a later level.
    CharacterShooting = gameObject().GetComponentInChildren<::CharacterShooting>(true);
    if (::CharacterShooting* emitter = CharacterShooting.Get()) emitter->Setup(this, character);
}

void MainPart::OnHit(float damage, bool isImpact) {
    engine::GameObject* shield = ShieldPart.Get();
    // Outside the camera the shield is passed over and the hit goes to CharacterPart::OnHit.
    if (shield && _shieldAmount > 0 && IsInsideCamera()) {
        // The shield takes the whole hit, however large.
        _shieldAmount -= damage;
        // With 5 left, a hit of 50 switches the shield off and the other 45 are lost.
        if (_shieldAmount <= 0) shield->SetActive(false);
        return;
    }
    CharacterPart::OnHit(damage, isImpact);
}

float MainPart::GetDamage() {
    const float level = static_cast<float>(PartLevel);
    float damage = PartInfo.IncreaseDamage * level + static_cast<float>(PartInfo.Damage);
    if (!IsPlayerShip(Character.Get())) return damage;
    // Cards and ranks count only for the MAIN and SUB parts of a player's ship; everything else
    // keeps the plain level damage.
    if (PartInfo.PartType != PartType::MAIN && PartInfo.PartType != PartType::SUB) return damage;

    const DataManager& data = DataManager::Instance();
    const FlownRanks ranks = CurrentRanks();
    if (PartInfo.PartType == PartType::MAIN) {
        // The bonuses multiply one another. From 100, a 10 percent card gives 110, ship rank 1
        // gives 220, wing rank 2 gives 286 and core rank 2 gives 343.2.
        damage += damage * data.GetTotalBuffCard(CardType::MAIN_SHIP_DAMAGE) / 100.0f;
        if (ranks.Ship >= 1) damage *= 2;
        if (ranks.Tiny >= 2) damage *= 1.3f;
    } else {
        damage += damage * data.GetTotalBuffCard(CardType::SUB_SHIP_DAMAGE) / 100.0f;
        // The roles are swapped for wings: their own rank doubles the damage and the ship's rank
        // adds the smaller factor.
        if (ranks.Tiny >= 1) damage *= 2;
        if (ranks.Ship >= 2) damage *= 1.3f;
    }
    if (ranks.Core >= 2) damage *= 1.2f;
    return damage;
}

int MainPart::GetBulletAmount() {
    ::Character* owner = Character.Get();
    if (owner && owner->IsAura) return PartInfo.MaxBulletAmount;
    // The player's guns grow with the booster counter, everyone else's with the level.
    const float n =
        IsPlayerShip(owner) ? static_cast<float>(owner->GetCurrentBooster()) : static_cast<float>(PartLevel);
    // The cast drops the fraction: 1 bullet plus 0.5 x 3 is 2.5 and fires 2, if the maximum allows
    // it.
    return static_cast<int>(
        std::min(PartInfo.BulletIncreaseAmount * n + static_cast<float>(PartInfo.BulletAmount),
                 static_cast<float>(PartInfo.MaxBulletAmount)));
}

float MainPart::GetFireRate() {
    // This is an interval, so MaxAttackSpeed is its lower limit: 1.0 - 0.05 x 10 is 0.5, but a
    // limit of 0.6 holds it at 0.6.
    float seconds =
        std::max(PartInfo.AttackSpeed - PartInfo.IncreaseAttackSpeed * static_cast<float>(PartLevel),
                 PartInfo.MaxAttackSpeed);
    ::Character* owner = Character.Get();
    // Halving comes after the limit, so an aura can take the interval below it, from 0.6 to 0.3.
    if (owner && owner->IsAura && dynamic_cast<WeaponMainPlayer*>(this)) seconds *= 0.5f;
    return seconds;
}

float MainPart::GetButlletSpeed() {
    // Unlike the bullet count and the interval, the speed has no limit here.
    return PartInfo.BulletSpeed + PartInfo.BulletIncreaseSpeed * static_cast<float>(PartLevel);
}
