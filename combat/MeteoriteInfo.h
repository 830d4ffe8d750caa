#pragma once
// The authored numbers of a meteorite template. The stage's meteorite showers read Speed; the
// meteorite itself the rest.
#include "engine/Fields.h"

class MeteoriteInfo {
public:
    float Hp = 100;
    int IncreaseHp = 0;
    float Speed = 2;
    float Acceleration = 0;
    float MaxSpeed = 0; // authored, not read: a falling rock keeps speeding up
    int Damage = 10;
    float IncreaseDamage = 0;

    float GetMaxHp() const { return MaxHp; }

    void Visit(engine::FieldVisitor& v) {
        v.Field("Hp", Hp);
        v.Field("MaxHp", MaxHp);
        v.Field("IncreaseHp", IncreaseHp);
        v.Field("Speed", Speed);
        v.Field("Acceleration", Acceleration);
        v.Field("MaxSpeed", MaxSpeed);
        v.Field("Damage", Damage);
        v.Field("IncreaseDamage", IncreaseDamage);
    }

protected:
    float MaxHp = 0;
};
