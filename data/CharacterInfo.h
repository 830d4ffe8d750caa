#pragma once
// Balance record of a ship or enemy, authored on its template.
#include <string>

#include "data/GameEnums.h"
#include "engine/Fields.h"

class CharacterInfo {
public:
    int Id = 0;
    std::string Name;
    float Hp = 0;
    int IncreaseHp = 0; // per level
    int GoldEarn = 0;   // coins dropped when destroyed
    float Speed = 0;
    float Acceleration = 0;
    float MaxSpeed = 0;
    float DeadDropRate = 0;    // percent
    float DamagedDropRate = 0; // percent
    int Size = 0;
    ::CharacterType CharacterType = ::CharacterType::SHIP;
    bool IsShakeCamDead = false;

    float GetMaxHp() const { return MaxHp; }
    void SetMaxHp(float maxHp) { MaxHp = maxHp; }

    // The two drop rates raised by the player's LUCKY cards.
    float GetDeadDropRate() const;
    float GetDamagedDropRate() const;

    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("Name", Name);
        v.Field("Hp", Hp);
        v.Field("MaxHp", MaxHp);
        v.Field("IncreaseHp", IncreaseHp);
        v.Field("GoldEarn", GoldEarn);
        v.Field("Speed", Speed);
        v.Field("Acceleration", Acceleration);
        v.Field("MaxSpeed", MaxSpeed);
        v.Field("DeadDropRate", DeadDropRate);
        v.Field("DamagedDropRate", DamagedDropRate);
        v.Field("Size", Size);
        v.Field("CharacterType", CharacterType);
        v.Field("IsShakeCamDead", IsShakeCamDead);
    }

protected:
    float MaxHp = 0;
};
