/*
 * Bursts a straight shot into a ring of sub-bullets as it finishes, leaving the spawning and the
 * sharing of damage to Bullet::SpawnRing.
 */
#include "combat/AutoExploBullet.h"

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"

SKYVANE_REGISTER_COMPONENT(AutoExploBullet);

void AutoExploBullet::Destruction() {
    // The ring has to come before the base call: SpawnRing does nothing once IsDestroy is set.
    if (IsDestroy) return;
    SpawnSubButllet(); // on a hit or by age, once
    StraightBullet::Destruction();
}

void AutoExploBullet::SpawnSubButllet() {
    SpawnRing(SubBulletPrefab, SubBulletSprite, SubBulletNum, engine::Random::Range(0, 360));
}

Bullet* AutoExploBullet::CreateBullet(glm::vec3 pos, glm::quat rot) {
    return SpawnSubBullet(SubBulletPrefab.Get(), SubBulletSprite.IsSet() ? SubBulletSprite.Get() : nullptr,
                          SubBulletNum, pos, rot);
}

void AutoExploBullet::Visit(engine::FieldVisitor& v) {
    StraightBullet::Visit(v);
    v.Field("SubBulletSprite", SubBulletSprite);
    v.Field("SubBulletPrefab", SubBulletPrefab);
    v.Field("SubBulletNum", SubBulletNum);
}
