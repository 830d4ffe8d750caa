#pragma once
// The falling bomb rocket of the stage spawners: taken from the pool, levelled with SetInfo, it
// falls down its own axis and hurts the fighter or the drone's bubble it touches. Removed
// outright when it hits or its time is up.
#include "combat/LiveSet.h"
#include "data/PartInfo.h"
#include "engine/AssetRef.h"
#include "engine/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class Collider2D;
class GameObject;
class Transform;
} // namespace engine

class RocketBullet : public engine::Component {
    SKYVANE_COMPONENT(RocketBullet)
public:
    static constexpr float SHAKE_FORCE = 0.05f;

    ::PartInfo PartInfo;
    engine::AssetRef<engine::GameObject> BulletExplo; // may be absent
    float TimeAlive = 3;
    float TimeLife = 0;
    float BulletSpeed = 0;

    void SetInfo(int level);
    void Destruction();
    void EplosionEff(engine::Transform* target);
    // What it deals on contact.
    float Damage() const;
    int Level() const { return _level; }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnEnable() override { Live().Join(this, _live); }
    void OnDisable() override { Live().Leave(_live); }
    ~RocketBullet() override { Live().Leave(_live); }
    void Visit(engine::FieldVisitor& v) override;

    // Every enabled rocket of an active object.
    static LiveSet<RocketBullet>& Live();

private:
    LiveSlot _live;
    int _level = 0;
    float _bulletAccel = 0;
    float _bulletMaxSpeed = 0;
    float _bulletMinSpeed = 0;
};
