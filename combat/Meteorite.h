#pragma once
// A falling rock of the meteorite showers: taken from the pool, levelled, falls down its own
// axis faster and faster for TimeAlive seconds and goes back to the pool, hit or not. Not a
// character and not counted for victory.
#include "combat/IngameObject.h"
#include "combat/LiveSet.h"
#include "combat/MeteoriteInfo.h"
#include "engine/AssetRef.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

class Meteorite : public IngameObject {
    SKYVANE_COMPONENT(Meteorite)
public:
    using IngameObject::OnHit;

    // Chance in percent (a roll 0..99 of at most 7) that a destroyed meteorite drops an item.
    static constexpr int DROP_ROLL_MAX = 7;

    ::MeteoriteInfo MeteoriteInfo;
    engine::AssetRef<engine::GameObject> DestructionVFX; // may be absent
    float TimeAlive = 3;
    engine::Ref<engine::GameObject> Body; // the picture (the showers scale it)
    float BulletSpeed = 0;                // current falling speed, units per second

    void SetLevel(int level);
    void OnHit(float damage, bool isImpact) override;
    void OnHit(float damage, const engine::GameObject* effect) override;
    void EplosionEff();
    // Back to the pool without explosion or coin.
    void Destruction();

    int Level() const { return _level; }
    float TimeLife() const { return _timeLife; }
    // What a contact with the fighter or a drone's bubble deals.
    float ContactDamage() const;

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnEnable() override { Live().Join(this, _live); }
    void OnDisable() override { Live().Leave(_live); }
    ~Meteorite() override { Live().Leave(_live); }
    void Visit(engine::FieldVisitor& v) override;

    // Every enabled meteorite of an active object.
    static LiveSet<Meteorite>& Live();

private:
    LiveSlot _live;
    float _timeLife = 0;
    int _level = 0;
};
