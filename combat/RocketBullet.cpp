/*
 * Flies a rocket frame by frame and spends it on the first valid contact. SetInfo has to come
 * before the flight: until then speed and acceleration are zero and a new rocket hangs still until
 * its time is up. Update ages and moves it, while OnTriggerEnter2D deals Damage() for the level
 * given to SetInfo. Both end in Destruction.
 */
#include "combat/RocketBullet.h"

#include "combat/BulletproofShield.h"
#include "combat/CameraController.h"
#include "combat/MainFighter.h"
#include "combat/MatchContext.h"
#include "combat/Player.h"
#include "combat/ShotFlight.h"
#include "combat/TuNDPool.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

SKYVANE_REGISTER_COMPONENT(RocketBullet);

void RocketBullet::SetInfo(int level) {
    // Grows in a straight line from the level 0 value: a base of 5 and an increase of 0.5 give 7
    // at level 4.
    BulletSpeed = PartInfo.BulletSpeed + PartInfo.BulletIncreaseSpeed * level;
    _bulletAccel = PartInfo.BulletAccelSpeed;
    _bulletMinSpeed = PartInfo.BulletMinSpeed;
    _bulletMaxSpeed = PartInfo.BulletMaxSpeed;
    // The age starts again too, so a rocket set up a second time gets its full TimeAlive.
    TimeLife = 0;
    _level = level;
}

float RocketBullet::Damage() const {
    return PartInfo.IncreaseDamage * _level + PartInfo.Damage;
}

void RocketBullet::Destruction() {
    if (engine::GameObject* obj = GetGameObject()) engine::Destroy(obj);
}

void RocketBullet::EplosionEff(engine::Transform* target) {
    const engine::GameObject* effect = BulletExplo.Get();
    if (!effect) return;
    glm::vec3 at = transform().Position();
    // The effect sits halfway between rocket and target; passing the rocket's own transform leaves
    // it at the rocket.
    if (target) at = (at + target->Position()) * 0.5f;
    // From the pool, as the bullets' hit effects are.
    engine::GameObject* obj = TuNDPool::Spawn(effect, transform().Parent());
    if (!obj) return;
    obj->transform().SetPosition(at);
    // glm takes w first, so this is the identity turn; it clears whatever rotation the spawned
    // object came with.
    obj->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void RocketBullet::Update() {
    if (!gameObject().ActiveInHierarchy()) return;
    const float dt = engine::Time::deltaTime();
    // Step changes BulletSpeed and TimeLife in place, so the move below uses this frame's new
    // speed. A rocket that has outlived TimeAlive goes without a last move.
    if (ShotFlight::Step(BulletSpeed, TimeLife, TimeAlive, _bulletAccel, _bulletMinSpeed, _bulletMaxSpeed,
                         dt)) {
        Destruction();
        return;
    }
    // Falls down its own axis.
    engine::Transform& t = transform();
    t.Translate(-t.Up() * (BulletSpeed * dt));
}

LiveSet<RocketBullet>& RocketBullet::Live() {
    static LiveSet<RocketBullet> live;
    return live;
}

void RocketBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (PartInfo.EnemyTarget != IngameType::MAIN_FIGHTER) return;
    if (gameObject().IsDestroying()) return; // already spent in this frame
    engine::GameObject& obj = other.gameObject();
    if (obj.CompareTag("Player")) {
        Player* player = Player::Instance();
        // The player's current fighter takes the hit first; the touched object's own component is
        // only the fallback.
        MainFighter* fighter = player ? player->MainFighter.Get() : nullptr;
        if (!fighter) fighter = obj.GetComponent<MainFighter>();
        if (!fighter) return;
        fighter->OnHit(Damage(), false);
        // The effect below still reads this object's transform, so the order relies on Destroy not
        // freeing the object at once.
        Destruction();
        if (MatchContext* match = MatchContext::Current())
            if (CameraController* camera = match->CameraController.Get()) camera->Shake(SHAKE_FORCE);
        EplosionEff(&fighter->transform());
    } else if (obj.CompareTag("BulletproofShield")) {
        BulletproofShield* bubble = obj.GetComponent<BulletproofShield>();
        if (!bubble) return;
        bubble->OnHit(Damage(), false);
        Destruction();
        EplosionEff(&transform());
    }
}

void RocketBullet::Visit(engine::FieldVisitor& v) {
    v.Field("PartInfo", PartInfo);
    v.Field("BulletExplo", BulletExplo);
    v.Field("TimeAlive", TimeAlive);
}
