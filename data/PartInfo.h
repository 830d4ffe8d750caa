#pragma once
// Balance record of a ship, wing ship, power core or enemy weapon, authored on its template.
#include "data/GameEnums.h"
#include "engine/Fields.h"

struct PartInfo {
    int Id = 0;
    IngameType EnemyTarget = IngameType::ENEMY; // ENEMY for the player's weapons, MAIN_FIGHTER for enemies'
    ::PartType PartType = ::PartType::MAIN;
    int Damage = 0;
    int Hp = 0;
    int IncreaseHp = 0;
    float IncreaseDamage = 0;
    int BulletAmount = 0;
    float BulletIncreaseAmount = 0;
    int MaxBulletAmount = 0;
    int DeadDropRate = 0;    // percent
    int DamagedDropRate = 0; // percent
    float BulletSpeed = 0;
    float BulletIncreaseSpeed = 0;
    float BulletMaxSpeed = 0;
    float BulletMinSpeed = 0;
    float BulletAccelSpeed = 0;
    float AttackSpeed = 0;         // seconds between volleys at level 0
    float IncreaseAttackSpeed = 0; // seconds taken off per level
    float MaxAttackSpeed = 0;      // lower bound of the seconds between volleys
    float BulletAccelTurn = 0;
    bool IsShakeCamBullet = false;
    // Skill parameters, meaning set by each weapon or part.
    float Value1 = 0;
    float IncreaseValue1 = 0;
    float Value2 = 0;
    float IncreaseValue2 = 0;
    float Value3 = 0;
    float IncreaseValue3 = 0;
    float Power = 0;

    // DeadDropRate raised by the player's LUCKY cards (percent of itself).
    float GetDeadDropRate() const;

    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("EnemyTarget", EnemyTarget);
        v.Field("PartType", PartType);
        v.Field("Damage", Damage);
        v.Field("Hp", Hp);
        v.Field("IncreaseHp", IncreaseHp);
        v.Field("IncreaseDamage", IncreaseDamage);
        v.Field("BulletAmount", BulletAmount);
        v.Field("BulletIncreaseAmount", BulletIncreaseAmount);
        v.Field("MaxBulletAmount", MaxBulletAmount);
        v.Field("DeadDropRate", DeadDropRate);
        v.Field("DamagedDropRate", DamagedDropRate);
        v.Field("BulletSpeed", BulletSpeed);
        v.Field("BulletIncreaseSpeed", BulletIncreaseSpeed);
        v.Field("BulletMaxSpeed", BulletMaxSpeed);
        v.Field("BulletMinSpeed", BulletMinSpeed);
        v.Field("BulletAccelSpeed", BulletAccelSpeed);
        v.Field("AttackSpeed", AttackSpeed);
        v.Field("IncreaseAttackSpeed", IncreaseAttackSpeed);
        v.Field("MaxAttackSpeed", MaxAttackSpeed);
        v.Field("BulletAccelTurn", BulletAccelTurn);
        v.Field("IsShakeCamBullet", IsShakeCamBullet);
        v.Field("Value1", Value1);
        v.Field("IncreaseValue1", IncreaseValue1);
        v.Field("Value2", Value2);
        v.Field("IncreaseValue2", IncreaseValue2);
        v.Field("Value3", Value3);
        v.Field("IncreaseValue3", IncreaseValue3);
        v.Field("Power", Power);
    }
};
